// What the user sees and answers in the host's small modal questions
// (MessageDialog, QuestionDialog, Filename::FileSelect): the headless host
// records every question and answers from a script a test sets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hostimpl/question_records.h"
#include "hostsdk/hostsdk.h"

namespace hostctl {

using hostimpl::QuestionKind;

using hostimpl::AskedQuestion;
// Every question since the last reset, in order.
const std::vector<AskedQuestion>& AskedQuestions();

// The answers to the next QuestionDialog calls, in order, replacing any not
// given yet; with none left the user says no.
void ScriptQuestionAnswers(std::vector<bool> answers);
// The files the next FileSelect calls choose, in order (nullopt: the user
// cancels), replacing any not given yet; with none left the user cancels.
void ScriptFileSelections(std::vector<std::optional<std::string>> files);
// Forgets the questions asked and the answers not given.
void ResetQuestions();

// RAII guard for tests: no script and no record before and after.
class QuestionGuard {
 public:
  QuestionGuard() { ResetQuestions(); }
  ~QuestionGuard() { ResetQuestions(); }
  QuestionGuard(const QuestionGuard&) = delete;
  QuestionGuard& operator=(const QuestionGuard&) = delete;
};

}  // namespace hostctl
