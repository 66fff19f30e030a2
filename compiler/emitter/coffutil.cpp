// The in-memory object image: classification, layout, the function fix-up
// and writing.
#include "compiler/emitter/coffutil.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiler/support/errors.h"
#include "platform/clock.h"
#include "platform/output_file.h"

namespace {

// Four bytes of the inline name field against a name of at most three
// characters and its NUL.
bool named(const syment *entry, const char *name) { return std::memcmp(entry->_n_name.bytes, name, 4) == 0; }

// The low five bits hold the base type; the derived slots, read by shifting from N_BTSHFT up, are
// masked away.
unsigned base_type(const syment *entry) { return entry->n_type & 0x1F; }

} // namespace

coff_t *coff_create() {
  coff_t *image = new (std::nothrow) coff_t;
  if (image == nullptr) {
    std::printf("Out of memory.\n");
    std::fflush(stdout);
  }
  return image;
}

// Only the tables are emptied. The header keeps its counts and positions, so the section no longer
// describes itself correctly and must not be laid out or written as it stands.
void coff_free_section(coff_section_t *section) {
  section->relocations = {};
  section->lines = {};
  section->data = {};
}

void coff_free(coff_t *image) {
  if (image == nullptr)
    return;
  for (coff_section_t &s : image->sections)
    coff_free_section(&s);
  delete image;
}

void set_scn_flags(scnhdr *header, int kind, int absolute, int shared, int overlay, int access) {
  uint32_t flags = (absolute ? STYP_ABS : 0) | (shared ? STYP_SHARED : 0) | (overlay ? STYP_OVERLAY : 0) |
                   (access ? STYP_ACCESS : 0);
  switch (kind) {
  case 1: flags |= STYP_TEXT; break;
  case 2: flags |= STYP_DATA; break;
  // Kinds 3 and 6 share one flag, so getScnType reports temporary data as 3. An unlisted kind sets
  // no kind bit and reads back as 0.
  case 3: case 6: flags |= STYP_BSS; break;
  case 4: flags |= STYP_DATA_ROM; break;
  case 5: flags |= STYP_ACTREC; break;
  default: break;
  }
  header->s_flags = flags;
}

int getScnType(const scnhdr *header) {
  const uint32_t f = header->s_flags;
  if (f & STYP_TEXT) return 1;
  if (f & STYP_DATA) return 2;
  if (f & STYP_BSS) return 3;
  if (f & STYP_DATA_ROM) return 4;
  if (f & STYP_ACTREC) return 5;
  return 0;
}

int coff_is_array(const syment *entry) {
  // Looks at every slot, so a pointer to an array counts as well. coff_is_function looks at the
  // first slot alone, so a pointer to a function is not a function.
  for (unsigned slot = 0; slot < N_TSLOTS; ++slot)
    if (((entry->n_type >> (N_BTSHFT + N_TSHIFT * slot)) & 7) == DT_ARY)
      return 1;
  return 0;
}

int coff_is_function(const syment *entry) { return ((entry->n_type >> N_BTSHFT) & 7) == DT_FCN; }

int coff_is_tag(const syment *entry) {
  return entry->n_sclass == C_STRTAG || entry->n_sclass == C_UNTAG || entry->n_sclass == C_ENTAG;
}

int coff_is_sue_var(const syment *entry) {
  const unsigned b = base_type(entry);
  return b == T_STRUCT || b == T_UNION || b == T_ENUM;
}

int coff_isScn(const syment *entry) { return entry->n_sclass == C_SECTION; }

int coff_has_aux(const syment *entry) {
  // Without this test the next entry would be taken for an auxiliary entry when it is really
  // another symbol.
  if (entry->n_numaux == 0) return AUX_NONE;
  if (entry->n_sclass == C_FILE) return AUX_FILE;
  if (entry->n_sclass == C_EOS) return AUX_EOS;
  if (entry->n_sclass == C_FIELD) return AUX_FIELD;
  if (coff_is_array(entry)) return AUX_ARR;
  if (coff_is_function(entry)) return AUX_FCN;
  if (named(entry, ".bf") || named(entry, ".bb")) return AUX_BOBF;
  if (named(entry, ".ef") || named(entry, ".eb")) return AUX_EOBF;
  // Tags are tested before variables because a structure's tag may carry the structure base type
  // too and would otherwise come out as AUX_VAR.
  if (coff_is_tag(entry)) return AUX_TAG;
  if (coff_is_sue_var(entry)) return AUX_VAR;
  if (coff_isScn(entry)) return AUX_SCN;
  return AUX_NONE;
}

// ImageWriter::run writes front to back without seeking, so the positions given here hold only
// while both keep the same order of parts and the header counts match the table sizes.
void coff_preWrite(coff_t *image) {
  uint32_t at = FILHSZ + OPTHSZ + SCNHSZ * static_cast<uint32_t>(image->sections.size());
  for (coff_section_t &s : image->sections) {
    // Uninitialized data and activation records have a size but no bytes in the file: they get
    // position 0 and do not move `at`. With sections of 10 stored bytes, 50 uninitialized bytes
    // and 6 stored bytes, the third starts 10 bytes after the first.
    const bool stored = (s.header.s_flags & (STYP_BSS | STYP_ACTREC)) == 0 && s.header.s_size != 0;
    s.header.s_scnptr = stored ? at : 0;
    if (stored)
      at += s.header.s_size;
  }
  // A loop of its own, because all raw data comes before the first relocation table, and all
  // relocations before the first line table.
  for (coff_section_t &s : image->sections) {
    s.header.s_relptr = s.header.s_nreloc != 0 ? at : 0;
    at += RELSZ * s.header.s_nreloc;
  }
  for (coff_section_t &s : image->sections) {
    s.header.s_lnnoptr = s.header.s_nlnno != 0 ? at : 0;
    at += LINESZ * s.header.s_nlnno;
  }
  image->header.f_symptr = image->header.f_nsyms != 0 ? at : 0;
  image->header.f_timdat = static_cast<uint32_t>(platform::now());
  image->header.f_opthdr = OPTHSZ;
  image->header.f_magic = MAGIC_VELA;
  // Has to come after the line-number loop, since the fix-up adds to each section's s_lnnoptr.
  coff_fixupAuxFcns(image);
}

void coff_fixupAuxFcns(coff_t *image) {
  if (image->sections.empty())
    return;
  std::vector<syment> &symbols = image->symbols;
  // Each section's first line entry of each function, made at the
  // section's first function: one look at each entry.
  std::vector<std::unordered_map<uint32_t, std::size_t>> first_line(image->sections.size());
  std::vector<bool> indexed(image->sections.size(), false);
  // Auxiliary entries sit in the same array but are not symbols, so they are stepped over: a
  // symbol at 5 with two of them is followed by the one at 8.
  for (std::size_t i = 0; i < symbols.size(); i += 1 + symbols[i].n_numaux) {
    const syment &fn = symbols[i];
    if (coff_has_aux(&fn) != AUX_FCN || i + 1 >= symbols.size())
      continue;
    // Section numbers count from 1; a function with no section in this image, such as an undefined
    // one, has no line table to point to.
    if (fn.n_scnum < 1 || static_cast<std::size_t>(fn.n_scnum) > image->sections.size())
      continue;
    const std::size_t s = static_cast<std::size_t>(fn.n_scnum) - 1;
    const coff_section_t &scn = image->sections[s];
    if (!indexed[s]) {
      indexed[s] = true;
      // try_emplace keeps the first entry for a function: lines belonging to functions 7, 7, 9
      // give 7 the index 0 and 9 the index 2.
      for (std::size_t k = 0; k < scn.lines.size(); ++k)
        first_line[s].try_emplace(scn.lines[k].l_fcnndx, k);
    }
    // Line entries name their function in 32 bits; a larger index would wrap in the cast and match
    // another function.
    if (i > UINT32_MAX)
      continue;
    auto at = first_line[s].find(static_cast<uint32_t>(i));
    if (at == first_line[s].end())
      continue;
    // The auxiliary entry is unpacked, changed in one field and packed again, so its other fields
    // survive. With the table at 1000 and first line index 3, x_lnnoptr becomes 1000 + 3 * LINESZ.
    aux_fcn aux = aux_fcn::from(symbols[i + 1]);
    aux.x_lnnoptr = scn.header.s_lnnoptr + static_cast<uint32_t>(LINESZ * at->second);
    aux.store(symbols[i + 1]);
  }
}

namespace {

// Writes the parts of the file in order, each one flushed, so that a failed
// write names the part it broke off in.
class ImageWriter {
public:
  explicit ImageWriter(const coff_t *image) : image_(image) {}

  int run() {
    if (!out_.open(image_->name)) {
      post_error(1500, image_->name.c_str());
      return 0;
    }
    // One buffer serves all three kinds of header, so SCNHSZ must not be smaller than FILHSZ or
    // OPTHSZ.
    unsigned char buf[SCNHSZ];
    encode(image_->header, buf);
    if (!put(buf, FILHSZ, "file header") || !flushed("file header"))
      return 0;
    encode(image_->optional, buf);
    if (!put(buf, OPTHSZ, "optional file header") || !flushed("optional file header"))
      return 0;
    // The headers and the sections' data go through the stream's buffer,
    // flushed once at the end of each part: a file of thousands of small
    // sections is not written 40 bytes at a time.
    for (const coff_section_t &s : image_->sections) {
      encode(s.header, buf);
      if (!put(buf, SCNHSZ, "section header"))
        return 0;
    }
    if (!flushed("section header"))
      return 0;
    for (const coff_section_t &s : image_->sections)
      if (s.header.s_scnptr != 0 && s.header.s_size != 0 && !put(s.data.data(), s.data.size(), "raw data"))
        return 0;
    if (!flushed("raw data"))
      return 0;
    // The tables are encoded and written a buffer at a time: a large
    // object's tables need not be held twice.
    std::vector<unsigned char> bytes;
    for (const coff_section_t &s : image_->sections)
      for (const reloc &r : s.relocations)
        if (!append(bytes, r, RELSZ, "relocation entries"))
          return 0;
    // Writes what append left below the threshold and empties the buffer, so the next table starts
    // clean; the same holds for the two tables that follow.
    if (!put(bytes, "relocation entries"))
      return 0;
    for (const coff_section_t &s : image_->sections)
      for (const coff_lineno &l : s.lines)
        if (!append(bytes, l, LINESZ, "line numbers"))
          return 0;
    if (!put(bytes, "line numbers"))
      return 0;
    for (const syment &e : image_->symbols)
      if (!append(bytes, e, SYMESZ, "symbol table"))
        return 0;
    if (!put(bytes, "symbol table"))
      return 0;
    if (!put(image_->strings.data(), image_->strings.size(), "string table") || !flushed("string table"))
      return 0;
    // Reached only when every part has been written and flushed; an earlier failure returns
    // without committing.
    if (!out_.commit()) {
      // If errno is 0, EIO takes its place so that the message does not describe a success.
      const std::string text =
          "unable to write file '" + image_->name + "': " + std::strerror(errno != 0 ? errno : EIO);
      post_error(1000, text.c_str());
      return 0;
    }
    return 1;
  }

private:
  template <class Record>
  bool append(std::vector<unsigned char> &bytes, const Record &r, unsigned size, const char *part) {
    // The offset is taken before the resize and the address after it, since growing may move the
    // buffer.
    const std::size_t at = bytes.size();
    bytes.resize(at + size);
    encode(r, bytes.data() + at);
    return bytes.size() < kBuffer || put(bytes, part);
  }

  // Writes the buffer, flushed, and empties it.
  bool put(std::vector<unsigned char> &bytes, const char *part) {
    const bool ok = put(bytes.data(), bytes.size(), part) && flushed(part);
    bytes.clear();
    return ok;
  }

  // A threshold, not a limit: the record that reaches 65536 bytes is added whole before the buffer
  // is written.
  static constexpr std::size_t kBuffer = 64 * 1024;

  // Hands the bytes to the stream; flushed() ends the part.
  bool put(const unsigned char *bytes, std::size_t n, const char *part) {
    // An empty part counts as written without calling fwrite; a short count goes to failed(),
    // whose false result ends the chain of calls in run().
    return n == 0 || std::fwrite(bytes, 1, n, out_.stream()) == n || failed(part);
  }

  // fwrite may only have filled the stream's buffer, so a full disk can first show up here.
  bool flushed(const char *part) { return std::fflush(out_.stream()) == 0 || failed(part); }

  bool failed(const char *part) {
    const std::string text = "File '" + image_->name + "' could not write COFF " + part + ".";
    post_error(1000, text.c_str());
    return false;
  }

  const coff_t *image_;
  platform::OutputFile out_;
};

} // namespace

// The image must have been through coff_preWrite, whose s_scnptr values decide which sections'
// data is written.
int coff_write(const coff_t *image) { return ImageWriter(image).run(); }
