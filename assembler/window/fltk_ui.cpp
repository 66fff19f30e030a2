#include "assembler/window/fltk_ui.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Progress.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <chrono>

#include "assembler/state.h"
#include "assembler/utilities.h"
#include "assembler/window/help_dialog.h"
#include "assembler/window/window_texts.h"

namespace tamselo {

namespace {

const Fl_Color kLime = fl_rgb_color(0, 255, 0);
const Fl_Color kRed = fl_rgb_color(255, 0, 0);

Fl_Box *Label(int x, int y, int w, int h, const char *text, Fl_Align align) {
  auto *box = new Fl_Box(x, y, w, h, text);
  box->align(align | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  return box;
}

// The end of a path that fits the width of a label, with "..." before it when
// the start had to go: the file name is the part worth seeing.
std::string Fitted(const std::string &text, const Fl_Widget &label) {
  fl_font(label.labelfont(), label.labelsize());
  int room = label.w() - 4;
  if (fl_width(text.c_str()) <= room)
    return text;
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    std::string shown = "..." + text.substr(cut);
    if (fl_width(shown.c_str()) <= room)
      return shown;
  }
  return text;
}

} // namespace

ProgressWindow::ProgressWindow() : Fl_Double_Window(205, 255) {
  copy_label(ProgressCaption().c_str());
  operation = Label(5, 8, 195, 18, "", FL_ALIGN_CENTER);
  file = Label(5, 28, 195, 18, "", FL_ALIGN_CENTER);
  for (Fl_Box *line : {operation, file})
    line->labelfont(FL_HELVETICA_BOLD);
  gauge = new Fl_Progress(10, 52, 185, 22);
  gauge->minimum(0);
  gauge->maximum(100);
  gauge->color(FL_BLACK);
  gauge->selection_color(kLime);
  gauge->box(FL_DOWN_BOX);
  // The counters with their captions; the indented ones belong to the line above.
  const struct {
    const char *caption;
    int counter; // index into counters, or -1 for a heading
  } rows[] = {{"Errors:", 0},        {"Warnings:", -1},   {"   Reported:", 1}, {"   Suppressed:", 2},
              {"Messages:", -1},     {"   Reported:", 3}, {"   Suppressed:", 4}, {"Lines Assembled:", 5}};
  int y = 82;
  for (const auto &row : rows) {
    Label(15, y, 120, 16, row.caption, FL_ALIGN_LEFT);
    if (row.counter >= 0)
      counters[static_cast<std::size_t>(row.counter)] = Label(135, y, 55, 16, "", FL_ALIGN_RIGHT);
    y += 16;
  }
  ok = new Fl_Button(20, 220, 75, 26, "&OK");
  help = new Fl_Button(110, 220, 75, 26, "Help");
  cancel = new Fl_Button(65, 220, 75, 26, "&Cancel");
  ok->hide();
  help->hide();
  end();
}

FltkInterface::FltkInterface(HelpDialog &help) : help_(help), window_(std::make_unique<ProgressWindow>()) {
  window_->callback(Closed, this);
  window_->cancel->callback(Cancel, this);
  window_->ok->callback(Ok, this);
  window_->help->callback(Help, this);
  fl_close = "OK";
}

FltkInterface::~FltkInterface() = default;

void FltkInterface::box(const std::string &text, const char *title) {
  fl_cursor(FL_CURSOR_DEFAULT);
  fl_message_title(title);
  fl_alert("%s", text.c_str());
}

void FltkInterface::errorBox(const std::string &text) {
  text_.errorBox(text);
  box(text, "Error");
}

void FltkInterface::warningBox(const std::string &text) {
  text_.warningBox(text);
  box(text, "Warning");
}

void FltkInterface::progressClear() {
  text_.progressClear();
  ProgressWindow &w = *window_;
  for (Fl_Box *label : {w.operation, w.file})
    label->copy_label("");
  for (Fl_Box *counter : w.counters)
    counter->copy_label("");
  w.gauge->value(0);
  w.gauge->selection_color(kLime);
  w.ok->hide();
  w.help->hide();
  w.cancel->show();
  lastFile_.clear();
  lastGauge_ = -1;
  running_ = true;
  if (!w.shown())
    w.position((Fl::w() - w.w()) / 2, (Fl::h() - w.h()) / 2);
  w.show();
  w.cancel->take_focus();
  w.redraw();
  Fl::flush();
}

void FltkInterface::progressOperation(const std::string &text) {
  window_->operation->copy_label(text.c_str());
  window_->operation->redraw();
  Fl::flush();
}

void FltkInterface::progressFile(const std::string &name) {
  std::string upper = UpperCase(Text(name)).str();
  if (upper == lastFile_)
    return;
  lastFile_ = upper;
  window_->file->copy_label(Fitted(upper, *window_->file).c_str());
  window_->file->redraw();
}

void FltkInterface::progressGauge(int percent) {
  if (percent == lastGauge_)
    return;
  lastGauge_ = percent;
  window_->gauge->value(static_cast<float>(percent));
}

void FltkInterface::progressCounters(const RunCounters &c) {
  text_.progressCounters(c);
  const int values[] = {c.errors,           c.warningsReported,   c.warningsSuppressed,
                        c.messagesReported, c.messagesSuppressed, c.linesAssembled};
  for (std::size_t i = 0; i < window_->counters.size(); ++i) {
    window_->counters[i]->copy_label(std::to_string(values[i]).c_str());
    window_->counters[i]->redraw();
  }
  Fl::flush();
}

void FltkInterface::progressFinished() {
  running_ = false;
  window_->cancel->hide();
  window_->ok->show();
  window_->help->show();
  window_->ok->take_focus();
}

void FltkInterface::progressOutcome(const std::string &text, GaugeColour colour) {
  text_.progressOutcome(text, colour);
  window_->operation->copy_label(text.c_str());
  window_->operation->redraw();
  window_->gauge->selection_color(colour == GaugeColour::Lime ? kLime : kRed);
  window_->gauge->redraw();
  Fl::flush();
}

void FltkInterface::pumpEvents() { Fl::check(); }

void FltkInterface::quietWait() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(500);
  for (Clock::time_point now; (now = Clock::now()) < end;)
    Fl::wait(std::chrono::duration<double>(end - now).count());
}

void FltkInterface::waitForEnd() {
  while (!ended_ && window_->shown())
    Fl::wait();
}

void FltkInterface::Cancel(Fl_Widget *, void *) {
  state.UserCancelled = true;
  state.RunAborted = true;
}

void FltkInterface::Ok(Fl_Widget *, void *self) { static_cast<FltkInterface *>(self)->ended_ = true; }

// Closing the window during the run cancels it, so that the run still ends
// cleanly and leaves no work files; the program then ends without waiting.
void FltkInterface::Closed(Fl_Widget *, void *self) {
  auto *ui = static_cast<FltkInterface *>(self);
  if (ui->running_)
    Cancel(nullptr, nullptr);
  ui->ended_ = true;
  ui->window_->hide();
}

void FltkInterface::Help(Fl_Widget *, void *self) { static_cast<FltkInterface *>(self)->help_.showModal(kFaqPage); }

} // namespace tamselo
