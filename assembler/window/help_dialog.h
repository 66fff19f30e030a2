// The help dialog with its seven pages, and the about box.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <memory>
#include <vector>

class Fl_Tabs;
class Fl_Text_Buffer;

namespace tamselo {

class AboutBox : public Fl_Double_Window {
public:
  AboutBox();
  void showModal();
};

class HelpDialog : public Fl_Double_Window {
public:
  HelpDialog();
  ~HelpDialog() override;
  // Shows the dialog on one page and returns when it is closed.
  void showModal(int page);

private:
  Fl_Tabs *tabs_;
  std::vector<Fl_Widget *> pages_;
  std::vector<std::unique_ptr<Fl_Text_Buffer>> texts_;
  std::unique_ptr<AboutBox> about_;
};

// Shows a window modally, centred on the screen, until it is hidden.
void RunModal(Fl_Window &window);

} // namespace tamselo
