#include "assembler/window/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Spinner.H>

#include <cstring>

#include "assembler/utilities.h"
#include "assembler/window/help_dialog.h"
#include "assembler/window/main_form.h"
#include "assembler/window/widgets.h"
#include "assembler/window/window_texts.h"

namespace tamselo {

namespace {

constexpr int kItemHeight = 20;

Fl_Box *Caption(int x, int y, int w, const char *text) {
  auto *box = new Fl_Box(x, y, w, 18, text);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return box;
}

// The hint of the control at (x, y): the innermost one that has a hint, so a
// radio button shows the hint of its group.
const char *HintAt(Fl_Group *group, int x, int y) {
  for (int i = group->children() - 1; i >= 0; --i) {
    Fl_Widget *child = group->child(i);
    if (!child->visible() || x < child->x() || y < child->y() || x >= child->x() + child->w() ||
        y >= child->y() + child->h())
      continue;
    const char *hint = nullptr;
    if (Fl_Group *inner = child->as_group())
      hint = HintAt(inner, x, y);
    return hint ? hint : child->tooltip();
  }
  return nullptr;
}

} // namespace

int MainWindow::RadioGroup::value() const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->value())
      return static_cast<int>(i);
  return 0;
}

void MainWindow::RadioGroup::value(int index) {
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i]->value(static_cast<int>(i) == index);
}

MainWindow::RadioGroup MainWindow::radioGroup(int x, int y, int w, const char *caption,
                                              const std::vector<const char *> &items, const char *hint) {
  RadioGroup radio;
  radio.group = new Fl_Group(x, y, w, static_cast<int>(items.size()) * kItemHeight + 8, caption);
  radio.group->box(FL_ENGRAVED_FRAME);
  radio.group->align(FL_ALIGN_TOP_LEFT);
  radio.group->tooltip(hint);
  int at = y + 4;
  for (const char *item : items) {
    auto *button = new Fl_Round_Button(x + 6, at, w - 10, kItemHeight, item);
    button->type(FL_RADIO_BUTTON);
    radio.items.push_back(button);
    at += kItemHeight;
  }
  radio.group->end();
  radio.value(0);
  return radio;
}

Fl_Check_Button *MainWindow::checkBox(int x, int y, int w, const char *caption, const char *hint) {
  auto *box = new Fl_Check_Button(x, y, w, kItemHeight, caption);
  box->tooltip(hint);
  return box;
}

MainWindow::MainWindow(MainForm &form, HelpDialog &help) : Fl_Double_Window(600, 400), form_(form), help_(help) {
  copy_label(MainCaption().c_str());
  callback(ExitClick, this);

  Caption(10, 6, 200, "Source File Name:");
  sourceFile_ = new Fl_Input(10, 24, 480, 24);
  sourceFile_->tooltip("Enter your source file name.");
  auto *browse = new Fl_Button(500, 24, 90, 24, "&Browse...");
  browse->tooltip("Look for a source file name.");
  browse->callback(BrowseClick, this);

  Caption(10, 54, 200, "Options:");
  auto *frame = new Fl_Box(10, 72, 580, 228);
  frame->box(FL_ENGRAVED_FRAME);

  radix_ = radioGroup(20, 94, 145, "Radix:", kRadixItems, "Override source file radix.");
  warningLevel_ = radioGroup(20, 202, 145, "Warning Level:", kWarningLevelItems, "Override source file warning level.");
  hexOutput_ = radioGroup(175, 94, 110, "Hex Output", kHexOutputItems, "Override source file hex format.");
  macroExpansion_ =
      radioGroup(175, 202, 110, "Macro Expansion:", kMacroExpansionItems, "Override source file macro expansion.");

  auto *files = new Fl_Group(295, 94, 160, 4 * kItemHeight + 8, "Generated Files:");
  files->box(FL_ENGRAVED_FRAME);
  files->align(FL_ALIGN_TOP_LEFT);
  errorFile_ = checkBox(301, 98, 150, "Error File", "Generate error file.");
  listFile_ = checkBox(301, 98 + kItemHeight, 150, "List File", "Generate list file.");
  xrefFile_ = checkBox(301, 98 + 2 * kItemHeight, 150, "Cross Reference File", "Generate cross reference file.");
  objectFile_ = checkBox(301, 98 + 3 * kItemHeight, 150, "Object File", "Generate object file (for Lorrek).");
  objectFile_->callback(ObjectFileClick, this);
  files->end();

  caseSensitive_ = checkBox(295, 200, 160, "Case Sensitive", "Enable/disable case sensitivity on symbols.");
  enhancedMode_ = checkBox(295, 222, 160, "Extended Mode", "Enable enhanced mode for applicable processors.");
  tabSize_ = new Fl_Spinner(360, 250, 60, 24, "Tab Size:");
  tabSize_->type(FL_INT_INPUT);
  tabSize_->range(kTabSizeMin, kTabSizeMax);
  tabSize_->step(1);
  tabSize_->tooltip("Set list file tab size.");

  new Logo(470, 82, 110, 64);
  Caption(470, 154, 110, "Processor:");

  Caption(10, 302, 200, "Extra Options:");
  extraOptions_ = new Fl_Input(10, 320, 580, 24);
  extraOptions_->tooltip("Additional assembly options.");

  saveSettings_ = checkBox(10, 350, 200, "Save Settings on Exit",
                           "Save current settings to Korvan.INI after Assemble or Exit.");
  auto *exit = new Fl_Button(300, 350, 85, 26, "&Exit");
  exit->tooltip("Exit Tamsel without assembling.");
  exit->callback(ExitClick, this);
  auto *assemble = new Fl_Return_Button(395, 350, 100, 26, "&Assemble");
  assemble->tooltip("Assemble source file and exit.");
  assemble->callback(AssembleClick, this);
  auto *helpButton = new Fl_Button(505, 350, 85, 26, "Help");
  helpButton->tooltip("Display help window.");
  helpButton->callback(HelpClick, this);

  helpMessage_ = new Fl_Box(0, 380, 600, 20);
  helpMessage_->box(FL_THIN_DOWN_BOX);
  helpMessage_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);

  // Last, so that its list drops over the controls below it.
  processor_ = new ComboBox(470, 172, 110, 24, this, 9);
  processor_->hint("Override source file processor.");
  processor_->items(form.processors);
  processor_->onExit = [this] {
    pull();
    form_.processorExit();
    push();
  };
  end();

  push();
  const WindowSettings &s = form.controls;
  if (s.top == -1)
    position((Fl::w() - w()) / 2, (Fl::h() - h()) / 2);
  else
    position(s.left, s.top);
}

void MainWindow::push() {
  const WindowSettings &s = form_.controls;
  sourceFile_->value(s.sourceFile.c_str());
  radix_.value(s.radix);
  warningLevel_.value(s.warningLevel);
  hexOutput_.value(s.hexOutput);
  errorFile_->value(s.errorFile);
  listFile_->value(s.listFile);
  xrefFile_->value(s.xrefFile);
  objectFile_->value(s.objectFile);
  caseSensitive_->value(s.caseSensitive);
  enhancedMode_->value(s.enhancedMode);
  macroExpansion_.value(s.macroExpansion);
  if (form_.processorEntry >= 0)
    processor_->select(form_.processorEntry);
  else
    processor_->text(s.processor);
  tabSize_->value(s.tabSize);
  extraOptions_->value(s.extraOptions.c_str());
  saveSettings_->value(s.saveSettings);
  Fl_Color colour = form_.hexOutputGreyed() ? FL_INACTIVE_COLOR : FL_FOREGROUND_COLOR;
  hexOutput_.group->labelcolor(colour);
  for (Fl_Round_Button *item : hexOutput_.items)
    item->labelcolor(colour);
  hexOutput_.group->redraw();
  hexOutput_.group->redraw_label();
}

void MainWindow::pull() {
  WindowSettings &s = form_.controls;
  s.sourceFile = sourceFile_->value();
  s.radix = radix_.value();
  s.warningLevel = warningLevel_.value();
  s.hexOutput = hexOutput_.value();
  s.errorFile = errorFile_->value();
  s.listFile = listFile_->value();
  s.xrefFile = xrefFile_->value();
  s.objectFile = objectFile_->value();
  s.caseSensitive = caseSensitive_->value();
  s.enhancedMode = enhancedMode_->value();
  s.macroExpansion = macroExpansion_.value();
  s.processor = processor_->text();
  form_.processorEntry = processor_->selected();
  s.tabSize = static_cast<int>(tabSize_->value());
  s.extraOptions = extraOptions_->value();
  s.top = y();
  s.left = x();
  s.saveSettings = saveSettings_->value();
}

void MainWindow::show() {
  Fl_Double_Window::show();
  sourceFile_->take_focus();
}

int MainWindow::handle(int event) {
  int used = Fl_Double_Window::handle(event);
  if (event == FL_MOVE || event == FL_ENTER || event == FL_LEAVE)
    showHint();
  return used;
}

void MainWindow::showHint() {
  const char *hint = Fl::event() == FL_LEAVE ? nullptr : HintAt(this, Fl::event_x(), Fl::event_y());
  const char *shown = helpMessage_->label();
  if (std::strcmp(hint ? hint : "", shown ? shown : "") != 0)
    helpMessage_->copy_label(hint ? hint : "");
}

void MainWindow::AssembleClick(Fl_Widget *, void *self) {
  auto *w = static_cast<MainWindow *>(self);
  w->pull();
  std::optional<Text> text = w->form_.assembleClick();
  w->push();
  if (text) {
    w->optionText_ = *text;
    w->request_ = Request::Assemble;
  }
}

void MainWindow::BrowseClick(Fl_Widget *, void *self) {
  auto *w = static_cast<MainWindow *>(self);
  Fl_Native_File_Chooser chooser;
  chooser.type(Fl_Native_File_Chooser::BROWSE_FILE);
  chooser.title("Open");
  std::string folder = CurrentFolder();
  chooser.directory(folder.c_str());
  // The extension in either case: sources come as .asm and .ASM.
  chooser.filter("Assembly Source\t*.[aA][sS][mM]\nAll Files\t*");
  if (chooser.show() == 0 && chooser.filename())
    w->sourceFile_->value(chooser.filename());
}

void MainWindow::ExitClick(Fl_Widget *, void *self) { static_cast<MainWindow *>(self)->request_ = Request::Exit; }

void MainWindow::HelpClick(Fl_Widget *, void *self) { static_cast<MainWindow *>(self)->help_.showModal(0); }

void MainWindow::ObjectFileClick(Fl_Widget *, void *self) {
  auto *w = static_cast<MainWindow *>(self);
  w->pull();
  w->push();
}

} // namespace tamselo
