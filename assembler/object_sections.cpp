// The object file's section records: opening, reopening overlays, walking
// the sections of pass 1 again in pass 2, and the sizes at each close. The
// file images that the output step writes are built from these records.
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/state.h"

namespace tamselo {

namespace {

ObjectSection *SectionById(int32_t id) {
  if (id < 1 || id > static_cast<int32_t>(state.SectionList.size()))
    return nullptr;
  return &state.SectionList[static_cast<std::size_t>(id - 1)];
}

void MakeCurrent(int32_t id) {
  ObjectSection *s = SectionById(id);
  state.CurrentSection = s ? id : 0;
  state.CurrentSectionName = s ? s->name : "";
}

// Only the sections up to the current one are searched: pass 2 must not
// meet a section of pass 1 that it has not reached yet.
int32_t FindObjectSection(const std::string &name) {
  if (state.CurrentSection == 0)
    return 0;
  for (int32_t id = 1; id <= state.CurrentSection; ++id)
    if (SectionById(id) && SectionById(id)->name == name)
      return id;
  return 0;
}

// Where the section's records begin in the object's contents, relocations and lines.
void TakePositions(ObjectSection &s) {
  ObjectWorkSizes at = ObjectWorkFileSizes();
  if (!(s.flags & 0x80))
    s.contentPos = at.contents;
  s.relocationPos = at.relocations;
  s.linePos = at.lines;
  s.relocationCount = 0;
  s.lineCount = 0;
}

} // namespace

void OpenObjectSection(const std::string &name, int32_t start, uint32_t flags, bool pack) {
  state.OverlaySize = 0;
  state.CurrentSectionFlags = flags;
  state.SavedSection = state.CurrentSection;
  int32_t found = FindObjectSection(name);
  if (found && (flags & 0x4000))
    MakeCurrent(found);
  if (found) {
    ObjectSection &s = *SectionById(found);
    if (!(flags & 0x4000) || flags != s.flags) {
      ReportError(154, "section " + name);
      return;
    }
    state.OverlaySize = static_cast<uint16_t>(s.size);
    if (start != s.start)
      ReportError(155);
    return;
  }
  if (state.FirstPass || state.ForceSectionCreation) {
    ObjectSection s;
    s.id = static_cast<int32_t>(state.SectionList.size()) + 1;
    s.name = name;
    s.pack = pack;
    s.start = start;
    s.flags = flags;
    state.SectionList.push_back(s);
    MakeCurrent(s.id);
    state.SavedSection = s.id;
    int32_t index = AddObjectSymbol(Text(name), kSegment, start);
    if (ObjectSection *made = SectionById(s.id)) {
      made->symbolIndex = index;
      if (state.ForceSectionCreation)
        TakePositions(*made);
    }
    return;
  }
  // Pass 2 takes the next section of pass 1's creation order; the names are
  // not compared.
  int32_t next = state.CurrentSection == 0 ? 1 : state.CurrentSection + 1;
  if (!SectionById(next)) {
    // More sections than pass 1 made: none takes the contents, which are
    // then refused as outside a section.
    ReportError(154, "section " + name);
    state.CurrentSection = 0;
    state.CurrentSectionName.clear();
    state.CurrentSectionFlags = 0;
    state.SavedSection = 0;
    return;
  }
  MakeCurrent(next);
  TakePositions(*SectionById(next));
  state.SavedSection = state.CurrentSection;
}

uint32_t SectionOffset(const ObjectSection &s, uint32_t counter) {
  uint32_t start = static_cast<uint32_t>(s.start);
  if (s.flags & 0x20)
    return state.AddressUnit == 1 ? counter - 2 * start : counter - start;
  switch (state.AddressUnit) {
  case 1: return counter / 2 - start;
  case 2: return counter - start;
  // The memory devices start at the counter but count two counter units per
  // data location.
  default: return (counter - start) / 2;
  }
}

void CloseObjectSection() {
  ObjectSection *s = SectionById(state.CurrentSection);
  if (!s || state.CurrentSectionFlags == 0)
    return;
  s->size = SectionOffset(*s, state.LocationCounter);
  if (s->flags & 0x20)
    return;
  if ((s->flags & 0x4000) && state.OverlaySize > s->size)
    s->size = state.OverlaySize;
  MakeCurrent(state.SavedSection);
}

} // namespace tamselo
