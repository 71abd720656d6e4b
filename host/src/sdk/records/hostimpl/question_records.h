// The questions the SDK library records for the host controls
// (hostctl/questions.h).
#pragma once

#include <string>

#include "hostsdk/hostsdk.h"

namespace hostimpl {

enum class QuestionKind { message, question, file_select };

struct AskedQuestion {
  QuestionKind kind = QuestionKind::message;
  std::string text;         // the message, the question or the selector's title
  std::string start_name;   // file_select: the name it started from
  LONG type = 0;            // file_select
  LONG flags = 0;           // file_select
};

}  // namespace hostimpl
