// The main window of a start without arguments: the source name, the options,
// and the buttons that assemble, exit or show the help.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <vector>

#include "assembler/text.h"

class Fl_Widget;

class Fl_Box;
class Fl_Check_Button;
class Fl_Group;
class Fl_Input;
class Fl_Round_Button;
class Fl_Spinner;

namespace tamselo {

class ComboBox;
class HelpDialog;
class MainForm;

class MainWindow : public Fl_Double_Window {
public:
  // Shows what the form holds; the window is placed at the form's position,
  // or in the middle of the screen.
  MainWindow(MainForm &form, HelpDialog &help);

  // The form takes the values of the controls and the window's position.
  void pull();

  enum class Request { Waiting, Assemble, Exit };
  Request request() const { return request_; }
  // The option text of the Assemble that was pressed.
  const Text &optionText() const { return optionText_; }

  int handle(int event) override;
  // Shown with the keyboard in the source field.
  void show() override;
  using Fl_Double_Window::show;

private:
  struct RadioGroup {
    Fl_Group *group = nullptr;
    std::vector<Fl_Round_Button *> items;
    int value() const;
    void value(int index);
  };
  RadioGroup radioGroup(int x, int y, int w, const char *caption, const std::vector<const char *> &items,
                        const char *hint);
  Fl_Check_Button *checkBox(int x, int y, int w, const char *caption, const char *hint);

  static void AssembleClick(Fl_Widget *, void *self);
  static void BrowseClick(Fl_Widget *, void *self);
  static void ExitClick(Fl_Widget *, void *self);
  static void HelpClick(Fl_Widget *, void *self);
  static void ObjectFileClick(Fl_Widget *, void *self);
  void push();
  void showHint();

  MainForm &form_;
  HelpDialog &help_;
  Request request_ = Request::Waiting;
  Text optionText_;
  Fl_Input *sourceFile_, *extraOptions_;
  RadioGroup radix_, warningLevel_, hexOutput_, macroExpansion_;
  Fl_Check_Button *errorFile_, *listFile_, *xrefFile_, *objectFile_, *caseSensitive_, *enhancedMode_;
  Fl_Check_Button *saveSettings_;
  Fl_Spinner *tabSize_;
  ComboBox *processor_;
  Fl_Box *helpMessage_;
};

} // namespace tamselo
