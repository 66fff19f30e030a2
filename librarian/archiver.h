// The librarian's executor: stores the one command of a run and carries it out.
#pragma once
#include <list>
#include <ostream>
#include <string>

#include "librarian/ar_parser.h"

class Archive;
class Coff;

class Archiver : public ArParserClient {
public:
  bool AddCommand(Command cmd, const std::string &archive, const std::list<std::string> &members,
                  std::string &message) override;
  bool run();
  void print(std::ostream &os) const;

private:
  bool cmdCreate();
  bool cmdList();
  bool cmdDelete();
  bool cmdReplace();
  bool cmdExtract();
  void reportMissing(const std::string &name) const;
  // False after a report when the library's file is one of the objects
  // named (through a link or a hard link), which writing it would destroy.
  bool noInputIsTheLibrary() const;

  Command cCmd = create;
  std::string cArchive;
  std::list<std::string> cMembers;
  bool cHasCmd = false;
};
