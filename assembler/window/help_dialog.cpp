#include "assembler/window/help_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include "assembler/driver.h"
#include "assembler/window/widgets.h"
#include "assembler/window/window_texts.h"

namespace tamselo {

namespace {

void HideWindow(Fl_Widget *, void *window) { static_cast<Fl_Window *>(window)->hide(); }

} // namespace

void RunModal(Fl_Window &window) {
  window.position((Fl::w() - window.w()) / 2, (Fl::h() - window.h()) / 2);
  window.set_modal();
  window.show();
  while (window.shown())
    Fl::wait();
}

AboutBox::AboutBox() : Fl_Double_Window(300, 200) {
  copy_label(" About Tamsel");
  new Logo(15, 15, 90, 60);
  auto *product = new Fl_Box(115, 15, 170, 30, kProductName);
  product->labelfont(FL_HELVETICA_BOLD);
  product->labelsize(16);
  product->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  auto *version = new Fl_Box(115, 45, 170, 24);
  version->copy_label(("Version " + VersionText()).c_str());
  version->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  int y = 88;
  for (const std::string &line : AboutNotice()) {
    auto *notice = new Fl_Box(15, y, 270, 18);
    notice->copy_label(line.c_str());
    notice->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    y += 18;
  }
  auto *ok = new Fl_Return_Button(110, 160, 80, 26, "&OK");
  ok->callback(HideWindow, this);
  end();
}

void AboutBox::showModal() { RunModal(*this); }

HelpDialog::HelpDialog() : Fl_Double_Window(600, 400) {
  copy_label(MainCaption().c_str());
  // Tabs below the pages: the pages leave the bottom of the tab area free.
  tabs_ = new Fl_Tabs(5, 5, 495, 390);
  for (const HelpPage &page : HelpPages()) {
    auto *group = new Fl_Group(5, 5, 495, 364, page.title);
    group->labelsize(11); // seven tabs share the width
    auto *view = new Fl_Text_Display(10, 10, 485, 354);
    texts_.push_back(std::make_unique<Fl_Text_Buffer>());
    texts_.back()->text(page.text);
    view->buffer(texts_.back().get());
    view->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    view->textsize(FL_NORMAL_SIZE);
    group->end();
    pages_.push_back(group);
  }
  tabs_->end();
  new Logo(506, 10, 88, 60);
  auto *ok = new Fl_Return_Button(506, 330, 88, 26, "&OK");
  ok->callback(HideWindow, this);
  auto *about = new Fl_Button(506, 364, 88, 26, "&About");
  about->callback([](Fl_Widget *, void *box) { static_cast<AboutBox *>(box)->showModal(); }, this);
  end();
  about_ = std::make_unique<AboutBox>(); // a window of its own, made outside this one
  about->user_data(about_.get());
}

HelpDialog::~HelpDialog() {
  // The views refer to their buffers: they go first.
  clear();
}

void HelpDialog::showModal(int page) {
  if (page >= 0 && page < static_cast<int>(pages_.size()))
    tabs_->value(pages_[static_cast<std::size_t>(page)]);
  RunModal(*this);
}

} // namespace tamselo
