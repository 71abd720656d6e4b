// The host's small modal questions, answered from a test's script.
#include "control_access.h"

std::vector<hostimpl::AskedQuestion>& hostimpl::AskedQuestionsNow() {
  static std::vector<hostimpl::AskedQuestion> asked;
  return asked;
}
std::deque<bool>& hostimpl::QuestionAnswersNow() {
  static std::deque<bool> answers;
  return answers;
}
std::deque<std::optional<std::string>>& hostimpl::FileAnswersNow() {
  static std::deque<std::optional<std::string>> files;
  return files;
}

namespace {

void Record(hostimpl::QuestionKind kind, const String& text) {
  hostimpl::AskedQuestion q;
  q.kind = kind;
  q.text = text.str();
  hostimpl::AskedQuestionsNow().push_back(q);
}

}  // namespace

void MessageDialog(const String& text) { Record(hostimpl::QuestionKind::message, text); }

Bool QuestionDialog(const String& text) {
  Record(hostimpl::QuestionKind::question, text);
  if (hostimpl::QuestionAnswersNow().empty()) return FALSE;
  const bool yes = hostimpl::QuestionAnswersNow().front();
  hostimpl::QuestionAnswersNow().pop_front();
  return yes ? TRUE : FALSE;
}

Bool Filename::FileSelect(LONG type, LONG flags, const String& title) {
  hostimpl::AskedQuestion q;
  q.kind = hostimpl::QuestionKind::file_select;
  q.text = title.str();
  q.start_name = GetString().str();
  q.type = type;
  q.flags = flags;
  hostimpl::AskedQuestionsNow().push_back(q);
  if (hostimpl::FileAnswersNow().empty()) return FALSE;
  const std::optional<std::string> chosen = hostimpl::FileAnswersNow().front();
  hostimpl::FileAnswersNow().pop_front();
  if (!chosen) return FALSE;
  // A chosen name the host has no memory for is no choice: answered as a
  // cancelled selector, the name as it was, rather than part of the name.
  const String name(chosen->c_str());
  if (static_cast<std::size_t>(name.GetLength()) != chosen->size()) return FALSE;
  SetString(name);
  return GetString() == name;
}
