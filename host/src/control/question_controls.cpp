// The host controls of the questions: the answers a test scripts, and the
// questions asked.
#include "hostctl/questions.h"

#include "control_access.h"

namespace hostctl {

const std::vector<AskedQuestion>& AskedQuestions() { return hostimpl::AskedQuestionsNow(); }

void ScriptQuestionAnswers(std::vector<bool> answers) { hostimpl::QuestionAnswersNow().assign(answers.begin(), answers.end()); }

void ScriptFileSelections(std::vector<std::optional<std::string>> files) {
  hostimpl::FileAnswersNow().assign(files.begin(), files.end());
}

void ResetQuestions() {
  hostimpl::AskedQuestionsNow().clear();
  hostimpl::QuestionAnswersNow().clear();
  hostimpl::FileAnswersNow().clear();
}

}  // namespace hostctl
