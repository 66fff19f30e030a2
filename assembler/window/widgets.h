// Small widgets of the assembler's windows that FLTK does not have as such:
// the logo and the processor field, an editable list that drops down nine
// lines.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <functional>
#include <string>
#include <vector>

class Fl_Button;
class Fl_Hold_Browser;
class Fl_Input;
class Fl_Window;

namespace tamselo {

// The program's logo, drawn rather than loaded.
class Logo : public Fl_Widget {
public:
  Logo(int x, int y, int w, int h);
  void draw() override;
};

// A text field with a button that drops down the list below it. Typing in the
// field leaves no entry selected; choosing from the list selects one. When the
// focus leaves the field and its list, `onExit` runs once the event is done.
class ComboBox : public Fl_Group {
public:
  // The list is made a child of `window`, added last so that it lies over the
  // controls below the field.
  ComboBox(int x, int y, int w, int h, Fl_Window *window, int lines);
  ~ComboBox() override;
  void items(const std::vector<std::string> &items);
  const std::vector<std::string> &items() const { return items_; }
  std::string text() const;
  void text(const std::string &text); // leaves no entry selected
  int selected() const { return selected_; }
  void select(int index);
  bool holdsFocus() const;
  // The hint of the field and of its list.
  void hint(const char *text);
  std::function<void()> onExit;

private:
  static void Typed(Fl_Widget *, void *self);
  static void ArrowClicked(Fl_Widget *, void *self);
  static void Chosen(Fl_Widget *, void *self);
  static void FocusLeft(void *self);
  void closeList();

  template <typename Base> friend class ComboPart;
  friend class ComboInput;
  friend class ComboList;
  Fl_Input *input_;
  Fl_Button *arrow_;
  Fl_Hold_Browser *list_;
  std::vector<std::string> items_;
  int selected_ = -1;
  int lines_;
};

} // namespace tamselo
