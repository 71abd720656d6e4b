// vantrel-host p2s: the path-to-spline command run through its dialog.
#include "path_to_spline.h"

#include <cstdint>

#include "hostctl/dialogs.h"
#include "hostctl/host.h"
#include "hostctl/quoted.h"

namespace {

constexpr LONG kPathToSplineCommand = 1018159;
constexpr LONG kCreateButton = 20528;

// Puts the named objects into the dialog's link boxes; false (with the
// reason in error, naming the scene it was looked for in) when an object is
// missing.
bool SetLinks(GeDialog& dialog, BaseDocument* doc, const P2sOptions& o, std::string& error) {
  for (const auto& [gadget, name] : o.links) {
    BaseObject* op = doc->SearchObject(String(name.c_str()));
    if (!op) {
      error = hostctl::QuotedFileName(o.file) + ": no object is named " + hostctl::Quoted(name);
      return false;
    }
    hostctl::SetGadgetLink(dialog, gadget, op);
  }
  return true;
}

// The problem with a number the dialog field does not take, or "": a combo
// box takes its entries, a number field the range the dialog gave it (the
// frame fields: the document's frames). The dialog itself would take any
// number and keep it clamped or unchosen, which is not what was asked.
std::string OutOfRange(const GeDialog& dialog, const P2sNumber& number) {
  const DialogGadget* field = number.option.empty() ? nullptr : dialog.FindGadget(number.gadget);
  if (!field) return "";
  const std::string given = number.option + " " + std::to_string(number.value);
  if (field->entries.empty()) {
    if (number.value >= field->min && number.value <= field->max) return "";
    return given + " is outside " + std::to_string(field->min) + ".." + std::to_string(field->max);
  }
  std::string choices;
  for (const auto& [id, text] : field->entries) {
    if (id == number.value) return "";
    choices += (choices.empty() ? "" : ", ") + std::to_string(id);
  }
  return given + " is not one of " + choices;
}

// Sets the dialog's numbers and checkboxes and presses create; the problem
// with a number out of its field's range, or "" when it was pressed.
std::string Create(GeDialog& dialog, const P2sOptions& o) {
  for (const P2sNumber& number : o.numbers) {
    if (std::string problem = OutOfRange(dialog, number); !problem.empty()) return problem;
  }
  for (const P2sNumber& number : o.numbers) hostctl::SetGadgetLong(dialog, number.gadget, number.value);
  hostctl::PressGadget(dialog, kCreateButton);
  return "";
}

}  // namespace

LONG P2sNumberGadget(const std::string& option) {
  if (option == "--mode") return 8208;
  if (option == "--first") return 12304;
  if (option == "--last") return 12320;
  if (option == "--samples") return 12352;
  return 0;
}

LONG P2sLinkGadget(const std::string& option) {
  if (option == "--source") return 4112;
  if (option == "--reference") return 16416;
  if (option == "--pattern-root") return 24592;
  if (option == "--pattern-spline") return 24608;
  if (option == "--pattern-unit") return 24624;
  return 0;
}

bool RecordPaths(BaseDocument* doc, const P2sOptions& o, std::string& error, std::string& problem) {
  const std::int64_t refused_before = hostctl::AllocationsRefusedForMemory();
  GeDialog* dialog =
      hostctl::ExecuteCommand(kPathToSplineCommand, doc) ? hostctl::FindOpenDialog(kPathToSplineCommand) : nullptr;
  if (!dialog) error = "the path-to-spline command did not open its dialog";
  bool ok = dialog && SetLinks(*dialog, doc, o, error);
  if (ok) problem = Create(*dialog, o);
  ok = ok && problem.empty();
  if (dialog) dialog->Close();
  // The command reports nothing: a run that lost an allocation recorded only
  // what memory allowed (a spline short of its name, say), or nothing.
  if (hostctl::AllocationsRefusedForMemory() != refused_before && problem.empty()) {
    error = ok ? "out of memory while the paths were recorded" : "out of memory: " + error;
    ok = false;
  }
  return ok;
}
