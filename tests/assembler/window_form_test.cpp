// The main window's model without a display: the settings file, the option
// text that Assemble sends, the processor check and the saving at the end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "assembler/device_table.h"
#include "assembler/driver.h"
#include "assembler/ui.h"
#include "assembler/window/main_form.h"
#include "converters/test_support.h"

using namespace tamselo;

namespace {

// Keeps the texts of the boxes instead of writing them.
class BoxRecorder : public TextInterface {
public:
  void errorBox(const std::string &text) override { boxes.push_back("error: " + text); }
  void warningBox(const std::string &text) override { boxes.push_back("warning: " + text); }
  std::vector<std::string> boxes;
};

class WindowForm : public ::testing::Test {
protected:
  void SetUp() override { setUserInterface(&recorder); }
  void TearDown() override { setUserInterface(nullptr); }
  std::string settingsFile(const std::string &body) {
    vt::writeFile(dir / "Korvan.INI", "[Tamselo]\r\n" + body);
    return (dir / "Korvan.INI").string();
  }
  BoxRecorder recorder;
  vt::TempDir dir;
};

TEST_F(WindowForm, AFirstStartShowsTheDefaults) {
  WindowSettings s = ReadWindowSettings((dir / "Korvan.INI").string());
  EXPECT_EQ(s.sourceFile, "");
  EXPECT_EQ(s.radix, 0);
  EXPECT_EQ(s.warningLevel, 0);
  EXPECT_EQ(s.hexOutput, 0);
  EXPECT_TRUE(s.errorFile);
  EXPECT_TRUE(s.listFile);
  EXPECT_FALSE(s.xrefFile);
  EXPECT_FALSE(s.objectFile);
  EXPECT_TRUE(s.caseSensitive);
  EXPECT_FALSE(s.enhancedMode);
  EXPECT_EQ(s.macroExpansion, 0);
  EXPECT_EQ(s.processor, "Default");
  EXPECT_EQ(s.tabSize, 8);
  EXPECT_EQ(s.extraOptions, "");
  EXPECT_EQ(s.top, -1); // centred
  EXPECT_EQ(s.left, -1);
  EXPECT_TRUE(s.saveSettings);

  MainForm form;
  form.load(s);
  form.controls.sourceFile = "t.asm";
  std::optional<Text> text = form.assembleClick();
  ASSERT_TRUE(text);
  // Every switch after one blank, then the blank before the empty extra options.
  EXPECT_EQ(text->str(), "t.asm /c+ /y- /e+ /l+ /x- /o- /t8 ");
  EXPECT_EQ(form.processorEntry, 0);
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(WindowForm, SettingsFileValues) {
  const std::string longName(300, 'a');
  struct Case {
    std::string body;
    std::function<bool(const WindowSettings &)> check;
  } cases[] = {
      {"TabSize=99\r\n", [](auto &s) { return s.tabSize == 20; }}, // the spin field keeps its range
      {"TabSize=0\r\n", [](auto &s) { return s.tabSize == 1; }},
      {"TabSize=12\r\n", [](auto &s) { return s.tabSize == 12; }},
      {"TabSize=\r\n", [](auto &s) { return s.tabSize == 8; }},
      {"TabSize=1x\r\n", [](auto &s) { return s.tabSize == 8; }},
      {"ErrorFile=on\r\n", [](auto &s) { return !s.errorFile; }}, // only "ON" is on
      {"ErrorFile=ON\r\nXrefFile=ON\r\nObjectFile=ON\r\n",
       [](auto &s) { return s.errorFile && s.xrefFile && s.objectFile; }},
      {"ListFile=OFF\r\nCaseSensitive=yes\r\n", [](auto &s) { return !s.listFile && !s.caseSensitive; }},
      {"Radix=2\r\nWarningLevel=3\r\nHexOutput=1\r\nMacroExpansion=2\r\n",
       [](auto &s) { return s.radix == 2 && s.warningLevel == 3 && s.hexOutput == 1 && s.macroExpansion == 2; }},
      {"Radix=7\r\nMacroExpansion=-4\r\nHexOutput=two\r\n",
       [](auto &s) { return s.radix == 3 && s.macroExpansion == 0 && s.hexOutput == 0; }},
      {"Top=120\r\nLeft=-30\r\n", [](auto &s) { return s.top == 120 && s.left == -30; }},
      {"Top=99999999999\r\n", [](auto &s) { return s.top == -1; }},
      {"Processor=tq2210\r\nExtraOptions=/dA=1 /dB\r\n",
       [](auto &s) { return s.processor == "tq2210" && s.extraOptions == "/dA=1 /dB"; }},
      {"SourceFile=" + longName + "\r\n", [&](auto &s) { return s.sourceFile == longName.substr(0, 249); }},
      {"sourcefile=/home/u/my src/t.asm\r\n", [](auto &s) { return s.sourceFile == "/home/u/my src/t.asm"; }},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(c.check(ReadWindowSettings(settingsFile(c.body)))) << c.body;
}

TEST_F(WindowForm, OptionTextOfTheControls) {
  struct Case {
    std::function<void(WindowSettings &)> set;
    std::string text;
  } cases[] = {
      {[](auto &s) { s.radix = 1; s.warningLevel = 1; s.hexOutput = 1; s.macroExpansion = 1; },
       "t /c+ /y- /e+ /l+ /x- /o- /rHex /w0 /aINHX8M /m+ /t8 "},
      {[](auto &s) { s.radix = 2; s.warningLevel = 2; s.hexOutput = 2; s.macroExpansion = 2; },
       "t /c+ /y- /e+ /l+ /x- /o- /rDec /w1 /aINHX8S /m- /t8 "},
      {[](auto &s) { s.radix = 3; s.warningLevel = 3; s.hexOutput = 3; },
       "t /c+ /y- /e+ /l+ /x- /o- /rOct /w2 /aINHX32 /t8 "},
      {[](auto &s) {
         s.caseSensitive = false;
         s.enhancedMode = true;
         s.errorFile = false;
         s.listFile = false;
         s.xrefFile = true;
         s.objectFile = true;
       },
       "t /c- /y+ /e- /l- /x+ /o+ /t8 "},
      {[](auto &s) { s.processor = "KC628"; s.tabSize = 4; s.extraOptions = "/dDebug /dTestVal=12"; },
       "t /c+ /y- /e+ /l+ /x- /o- /pKC628 /t4 /dDebug /dTestVal=12"},
  };
  for (const Case &c : cases) {
    WindowSettings s;
    s.sourceFile = "t";
    c.set(s);
    EXPECT_EQ(WindowOptionText(s).str(), c.text);
  }
  // The text is cut where the driver's texts end.
  WindowSettings s;
  s.sourceFile = "t";
  s.extraOptions = std::string(300, 'x');
  EXPECT_EQ(WindowOptionText(s).length(), 255);
}

// The driver skips the first token of the option text: a source name with a
// blank is quoted so that it stays one token.
TEST_F(WindowForm, ASourceNameWithABlankIsOneToken) {
  WindowSettings s;
  s.sourceFile = "/home/u/my src/t.asm";
  Text text = WindowOptionText(s);
  EXPECT_EQ(text.str(), "\"/home/u/my src/t.asm\" /c+ /y- /e+ /l+ /x- /o- /t8 ");
  std::vector<Text> tokens = OptionTokens(text);
  ASSERT_EQ(tokens.size(), 8u);
  EXPECT_EQ(tokens[0].str(), "\"/home/u/my src/t.asm\"");
  EXPECT_EQ(tokens[1].str(), "/c+");
}

TEST_F(WindowForm, ObjectFileGreysHexOutputAndSendsObjectAssembly) {
  MainForm form;
  form.load(WindowSettings());
  form.controls.sourceFile = "t.asm";
  EXPECT_FALSE(form.hexOutputGreyed());
  form.controls.objectFile = true;
  EXPECT_TRUE(form.hexOutputGreyed());
  std::optional<Text> text = form.assembleClick();
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(" /o+ "), 0);
}

TEST_F(WindowForm, TypedProcessorNames) {
  MainForm form;
  form.load(WindowSettings());
  ASSERT_GT(form.processors.size(), 1u);
  EXPECT_EQ(form.processors.front(), "Default");
  // Every device of the assembler's table, in table order.
  ASSERT_EQ(form.processors.size(), kAsmDeviceRowCount + 1);
  EXPECT_EQ(form.processors[1], kAsmDeviceRows[0].name);
  EXPECT_EQ(form.processors.back(), kAsmDeviceRows[kAsmDeviceRowCount - 1].name);

  form.typeProcessor("tq2210");
  EXPECT_TRUE(form.processorExit());
  EXPECT_EQ(form.controls.processor, "TQ2210");
  EXPECT_GT(form.processorEntry, 0);
  EXPECT_EQ(form.processors[static_cast<std::size_t>(form.processorEntry)], "TQ2210");

  form.typeProcessor("dEfAuLt");
  EXPECT_TRUE(form.processorExit());
  EXPECT_EQ(form.processorEntry, 0);
  EXPECT_EQ(form.controls.processor, "Default");
  EXPECT_TRUE(recorder.boxes.empty());

  form.typeProcessor("NOSUCH1");
  EXPECT_FALSE(form.processorExit());
  EXPECT_EQ(recorder.boxes, std::vector<std::string>{"error: Illegal processor.  Select a processor from the list."});
  EXPECT_EQ(form.controls.processor, "Default");
  EXPECT_EQ(form.processorEntry, 0);

  // Assemble checks a typed name too, and stays in the window after the box.
  recorder.boxes.clear();
  form.controls.sourceFile = "t.asm";
  form.typeProcessor("tq 2210");
  EXPECT_FALSE(form.assembleClick());
  EXPECT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(form.controls.processor, "Default");
}

TEST_F(WindowForm, AssembleWithoutASourceName) {
  MainForm form;
  form.load(WindowSettings());
  EXPECT_FALSE(form.assembleClick());
  EXPECT_EQ(recorder.boxes, std::vector<std::string>{"error: Must select file a name."});
}

TEST_F(WindowForm, SavingAtTheEnd) {
  MainForm form;
  form.load(WindowSettings());
  WindowSettings &s = form.controls;
  s.sourceFile = "/home/u/my src/t.asm";
  s.radix = 2;
  s.warningLevel = 1;
  s.hexOutput = 3;
  s.errorFile = false;
  s.xrefFile = true;
  s.caseSensitive = false;
  s.macroExpansion = 1;
  s.processor = "KC628";
  s.tabSize = 5;
  s.extraOptions = "/dX=1\n[Other]";
  s.top = 40;
  s.left = 70;
  std::string file = (dir / "Korvan.INI").string();
  vt::writeFile(file, "[Other]\r\nKey=kept\r\n");
  form.saveOnExit(file);
  EXPECT_TRUE(recorder.boxes.empty());
  EXPECT_EQ(vt::readFile(file), "[Other]\r\nKey=kept\r\n[Tamselo]\r\n"
                                "SourceFile=/home/u/my src/t.asm\r\nRadix=2\r\nWarningLevel=1\r\nHexOutput=3\r\n"
                                "ErrorFile=OFF\r\nListFile=ON\r\nXrefFile=ON\r\nObjectFile=OFF\r\n"
                                "CaseSensitive=OFF\r\nEnhancedMode=OFF\r\nMacroExpansion=1\r\nProcessor=KC628\r\n"
                                "TabSize=5\r\nExtraOptions=/dX=1 [Other]\r\nTop=40\r\nLeft=70\r\n");
  WindowSettings back = ReadWindowSettings(file);
  EXPECT_EQ(back.sourceFile, s.sourceFile);
  EXPECT_EQ(back.extraOptions, "/dX=1 [Other]");
  EXPECT_EQ(back.top, 40);

  // Unticked, nothing is written.
  s.saveSettings = false;
  s.tabSize = 9;
  form.saveOnExit(file);
  EXPECT_EQ(ReadWindowSettings(file).tabSize, 5);

  s.saveSettings = true;
  std::string nowhere = (dir / "missing" / "Korvan.INI").string();
  form.saveOnExit(nowhere);
  EXPECT_EQ(recorder.boxes, std::vector<std::string>{"warning: Couldn't save the settings to \"" + nowhere + "\"."});
}

} // namespace
