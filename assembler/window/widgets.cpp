#include "assembler/window/widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace tamselo {

Logo::Logo(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {}

void Logo::draw() {
  fl_draw_box(FL_ROUNDED_BOX, x(), y(), w(), h(), fl_rgb_color(0, 51, 102));
  fl_color(FL_WHITE);
  fl_font(FL_HELVETICA_BOLD_ITALIC, h() / 2);
  fl_draw("Vela", x(), y(), w(), h() * 2 / 3, FL_ALIGN_CENTER);
  fl_font(FL_HELVETICA, h() / 5 > 8 ? h() / 5 : 8);
  fl_draw("Tamsel", x(), y() + h() / 2, w(), h() / 2, FL_ALIGN_CENTER);
}

// A part of the combo box, the field or the list: when it loses the focus,
// the combo checks whether the focus left it, once the event is done.
template <typename Base> class ComboPart : public Base {
public:
  ComboPart(int x, int y, int w, int h, ComboBox *combo) : Base(x, y, w, h), combo_(combo) {}
  int handle(int event) override {
    if (event == FL_KEYBOARD && key(Fl::event_key()))
      return 1;
    int used = Base::handle(event);
    if (event == FL_UNFOCUS) {
      Fl::remove_timeout(ComboBox::FocusLeft, combo_);
      Fl::add_timeout(0.0, ComboBox::FocusLeft, combo_);
    }
    return used;
  }

protected:
  // The part's own keys; true when taken.
  virtual bool key(int) { return false; }
  ComboBox *combo_;
};

// Down in the field opens the list.
class ComboInput : public ComboPart<Fl_Input> {
public:
  using ComboPart::ComboPart;

protected:
  bool key(int k) override {
    if (k != FL_Down)
      return false;
    ComboBox::ArrowClicked(nullptr, combo_);
    return true;
  }
};

// Enter in the list chooses the line.
class ComboList : public ComboPart<Fl_Hold_Browser> {
public:
  using ComboPart::ComboPart;

protected:
  bool key(int k) override {
    if (k != FL_Enter && k != FL_KP_Enter)
      return false;
    do_callback();
    return true;
  }
};

ComboBox::ComboBox(int x, int y, int w, int h, Fl_Window *window, int lines)
    : Fl_Group(x, y, w, h), lines_(lines) {
  input_ = new ComboInput(x, y, w - h, h, this);
  input_->when(FL_WHEN_CHANGED);
  input_->callback(Typed, this);
  arrow_ = new Fl_Button(x + w - h, y, h, h, "@-22>");
  arrow_->labelsize(10);
  arrow_->callback(ArrowClicked, this);
  arrow_->clear_visible_focus();
  end();
  Fl_Group *current = Fl_Group::current();
  Fl_Group::current(nullptr);
  list_ = new ComboList(x, y + h, w, lines * (FL_NORMAL_SIZE + 2), this); // sized when it opens
  list_->when(FL_WHEN_RELEASE);
  list_->callback(Chosen, this);
  list_->hide();
  window->add(list_);
  Fl_Group::current(current);
}

ComboBox::~ComboBox() { Fl::remove_timeout(FocusLeft, this); }

void ComboBox::items(const std::vector<std::string> &items) {
  items_ = items;
  list_->clear();
  for (const std::string &item : items_)
    list_->add(item.c_str());
}

std::string ComboBox::text() const { return input_->value(); }

void ComboBox::text(const std::string &text) {
  input_->value(text.c_str());
  selected_ = -1;
}

void ComboBox::select(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size()))
    return;
  selected_ = index;
  input_->value(items_[static_cast<std::size_t>(index)].c_str());
}

void ComboBox::hint(const char *text) {
  tooltip(text);
  list_->tooltip(text);
}

bool ComboBox::holdsFocus() const {
  Fl_Widget *focus = Fl::focus();
  return focus == input_ || focus == list_;
}

void ComboBox::Typed(Fl_Widget *, void *self) { static_cast<ComboBox *>(self)->selected_ = -1; }

void ComboBox::ArrowClicked(Fl_Widget *, void *self) {
  auto *combo = static_cast<ComboBox *>(self);
  if (combo->list_->Fl_Widget::visible()) {
    combo->closeList();
    combo->input_->take_focus();
    return;
  }
  // The lines' height is known once the font is: with a display.
  Fl_Hold_Browser &list = *combo->list_;
  fl_font(list.textfont(), list.textsize());
  list.size(list.w(), combo->lines_ * fl_height() + Fl::box_dh(list.box()));
  combo->list_->value(combo->selected_ + 1);
  if (combo->selected_ >= 0)
    combo->list_->middleline(combo->selected_ + 1);
  combo->list_->show();
  combo->list_->take_focus();
}

void ComboBox::Chosen(Fl_Widget *, void *self) {
  auto *combo = static_cast<ComboBox *>(self);
  int line = combo->list_->value();
  if (line > 0)
    combo->select(line - 1);
  combo->closeList();
  combo->input_->take_focus();
}

void ComboBox::FocusLeft(void *self) {
  auto *combo = static_cast<ComboBox *>(self);
  if (combo->holdsFocus())
    return;
  combo->closeList();
  if (combo->onExit)
    combo->onExit();
}

void ComboBox::closeList() {
  if (!list_->Fl_Widget::visible())
    return;
  list_->hide();
  if (list_->window())
    list_->window()->redraw();
}

} // namespace tamselo
