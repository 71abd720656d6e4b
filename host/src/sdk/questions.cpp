// The host's small modal questions, answered from a test's script.
#include <deque>

#include "hostctl/questions.h"

namespace {

std::vector<hostctl::AskedQuestion>& Asked() {
  static std::vector<hostctl::AskedQuestion> asked;
  return asked;
}
std::deque<bool>& QuestionAnswers() {
  static std::deque<bool> answers;
  return answers;
}
std::deque<std::optional<std::string>>& FileAnswers() {
  static std::deque<std::optional<std::string>> files;
  return files;
}

void Record(hostctl::QuestionKind kind, const String& text) {
  hostctl::AskedQuestion q;
  q.kind = kind;
  q.text = text.str();
  Asked().push_back(q);
}

}  // namespace

void MessageDialog(const String& text) { Record(hostctl::QuestionKind::message, text); }

Bool QuestionDialog(const String& text) {
  Record(hostctl::QuestionKind::question, text);
  if (QuestionAnswers().empty()) return FALSE;
  const bool yes = QuestionAnswers().front();
  QuestionAnswers().pop_front();
  return yes ? TRUE : FALSE;
}

Bool Filename::FileSelect(LONG type, LONG flags, const String& title) {
  hostctl::AskedQuestion q;
  q.kind = hostctl::QuestionKind::file_select;
  q.text = title.str();
  q.start_name = GetString().str();
  q.type = type;
  q.flags = flags;
  Asked().push_back(q);
  if (FileAnswers().empty()) return FALSE;
  const std::optional<std::string> chosen = FileAnswers().front();
  FileAnswers().pop_front();
  if (!chosen) return FALSE;
  SetString(String(chosen->c_str()));
  return TRUE;
}

namespace hostctl {

const std::vector<AskedQuestion>& AskedQuestions() { return Asked(); }

void ScriptQuestionAnswers(std::vector<bool> answers) { QuestionAnswers().assign(answers.begin(), answers.end()); }

void ScriptFileSelections(std::vector<std::optional<std::string>> files) {
  FileAnswers().assign(files.begin(), files.end());
}

void ResetQuestions() {
  Asked().clear();
  QuestionAnswers().clear();
  FileAnswers().clear();
}

}  // namespace hostctl
