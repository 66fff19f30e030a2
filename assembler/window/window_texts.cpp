#include "assembler/window/window_texts.h"

#include "assembler/driver.h"

namespace tamselo {

std::string ProgressCaption() { return "Tamsel v" + VersionText(); }
std::string MainCaption() { return ProgressCaption() + " - Veltrona Technology, Inc."; }

const std::vector<HelpPage> &HelpPages() {
  static const std::vector<HelpPage> pages = {
      {"Introduction",
       "Tamsel is the assembler of the Vela toolchain. It translates assembly sources for every "
       "core family of the Vela microcontrollers into an object file, a HEX file, a listing, an "
       "error file and a cross reference file.\n\n"
       "The command \"tamselo /?\" prints every option of the command line. The README of the "
       "Vela toolchain tells how the assembler works together with the linker lorrek and the "
       "converters dravo and pernat.\n\n"
       "The other pages of this help:\n"
       "  Selecting a File - how to name the source to assemble.\n"
       "  Setting Options - what the controls of the main window do.\n"
       "  Extra Options - options that have no control of their own.\n"
       "  Assemble - what happens when you press Assemble.\n"
       "  Exit - leaving the program without assembling.\n"
       "  FAQ - answers to common questions."},
      {"Selecting a File",
       "Type the name of the source file into the field \"Source File Name:\". A full path is best: "
       "a name without a folder is taken from the folder the program was started in.\n\n"
       "Browse opens a file dialog in which you can pick the source file instead.\n\n"
       "A source file dropped on the program starts the program with that file named on its "
       "command line: it is assembled at once with the standard options, and the main window "
       "does not appear, so there is no chance to change the options first."},
      {"Setting Options",
       "Set the options by clicking on them. For example, click \"Warnings and Errors\" under "
       "\"Warning Level:\" to leave plain messages out of the listing, or tick \"Cross Reference "
       "File\" to get a list of every symbol with the lines that use it.\n\n"
       "Radix, Warning Level, Hex Output, Macro Expansion and Processor start at \"Default\". Any "
       "other setting overrides what the source itself asks for with its directives. This is "
       "most useful for the warning level and for macro expansion, which you may want to change "
       "for one run without editing the source."},
      {"Extra Options",
       "The field \"Extra Options:\" takes any further options, written as on the command line "
       "and separated by blanks.\n\n"
       "Mostly these are symbol definitions, such as\n"
       "  /DDebug /DTestVal=12\n"
       "which define Debug and TestVal=12 before the first line is assembled.\n\n"
       "An option can also give an output file a new name, such as\n"
       "  /LMYLIST.LST\n"
       "for the listing."},
      {"Assemble",
       "Assemble assembles the source file with the options set in the window. The output files "
       "are written into the folder of the source file.\n\n"
       "A status window shows the progress and the result. When you close it, the program ends. "
       "So tick \"Save Settings on Exit\" before you press Assemble if you want the settings to "
       "be there at the next start."},
      {"Exit",
       "Exit ends the program without assembling anything.\n\n"
       "When \"Save Settings on Exit\" is ticked, the settings of the window are saved first and "
       "come back at the next start."},
      {"FAQ",
       "What does the status \"Assembler Error.\" mean?\n"
       "The run stopped before it was finished: an option could not be read, a file could not be "
       "opened or written, or the run failed in another way. The box shown before the status "
       "tells which.\n\n"
       "How do I correct an \"Error in parameter\" box?\n"
       "Check the spelling of the option named in the box. An option begins with \"/\" or \"-\" "
       "and its letter, and it must not hold a blank: write /DTestVal=12, not /D TestVal = 12.\n\n"
       "Why do some settings have a \"Default\"?\n"
       "\"Default\" leaves the choice to the source: its directives (RADIX, ERRORLEVEL, LIST, "
       "EXPAND, PROCESSOR) decide. Any other setting overrides them.\n\n"
       "Why is no HEX file written?\n"
       "Either the source has errors, or \"Object File\" is ticked. An object file is meant for "
       "the linker lorrek, which places the code; a HEX file is only written by an assembly that "
       "makes no object file for linking. You get one or the other.\n\n"
       "I fixed my source, but the HEX file is still the old one. Why?\n"
       "The run still had errors, or it made an object file; in both cases no new HEX file is "
       "written and the old one stays.\n\n"
       "Why do some older sources no longer assemble?\n"
       "Older sources sometimes use instruction names as labels, or put END into an included file. "
       "Rename such labels, and keep END in the main source file only.\n\n"
       "What does \"Symbol not previously defined (EQU)\" mean?\n"
       "The line gives a new value to the name of a directive, an instruction or a pseudo "
       "instruction, as in \"DT EQU 1\". Such names cannot be symbols: choose another name.\n\n"
       "Why must register variables be defined with their full address?\n"
       "The assembler checks the bank of every register operand against its full address. A "
       "register of bank 1 defined without its bank bits looks like a register of bank 0.\n\n"
       "How do I get rid of the messages about registers not in bank 0?\n"
       "When the bank bits are set correctly in the code, these messages for bank 1 registers can "
       "be masked with the line\n"
       "  ERRORLEVEL -302\n"
       "in the source."},
  };
  return pages;
}

const std::vector<std::string> &AboutNotice() {
  static const std::vector<std::string> lines = {
      "The assembler of the Vela toolchain",
      "for the Korvan product family.",
      "Veltrona Technology, Inc.",
  };
  return lines;
}

} // namespace tamselo
