#include "fixture.h"

#include "devicedb/devices.h"
#include "objfile/archive.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace fixture {

namespace {

uint32_t number(const std::string &text) {
  std::size_t used = 0;
  unsigned long v = std::stoul(text, &used, 0);
  if (used != text.size())
    throw std::invalid_argument(text);
  return static_cast<uint32_t>(v);
}

struct Builder {
  std::shared_ptr<Coff> coff;
  std::map<std::string, uint32_t> symbolIndex;

  // Long names live in the string table; the first string is at offset 4.
  void intern(const std::string &name) {
    if (name.size() <= 8)
      return;
    for (const auto &[offset, text] : coff->cStrTab)
      if (text == name)
        return;
    int offset = 4;
    if (!coff->cStrTab.empty()) {
      auto last = std::prev(coff->cStrTab.end());
      offset = last->first + static_cast<int>(last->second.size()) + 1;
    }
    coff->cStrTab[offset] = name;
  }

  int sectionNumber(const std::string &name) const {
    for (const auto &[number, n] : coff->cScnNum)
      if (n == name)
        return number;
    throw std::runtime_error("no section '" + name + "'");
  }

  void symbol(const std::string &name, int16_t scnum, uint32_t value, int8_t sclass,
              uint32_t type) {
    intern(name);
    syment s;
    Coff::setName(s, coff->cStrTab, name);
    s.n_value = value;
    s.n_scnum = scnum;
    s.n_sclass = sclass;
    s.n_type = type;
    symbolIndex[name] = static_cast<uint32_t>(coff->cSymTab.size());
    coff->cSymTab.push_back(s);
    coff->cAuxKind.push_back(AUX_NONE);
  }
  // One auxiliary entry for the last symbol, filled by `fill`.
  template <class Fill> void aux(AuxKind kind, Fill fill) {
    syment e;
    fill(e);
    coff->cSymTab.back().n_numaux = 1;
    coff->cSymTab.push_back(e);
    coff->cAuxKind.push_back(kind);
  }
};

Coff::ScnType kindOf(const std::string &word) {
  static const std::pair<const char *, Coff::ScnType> kinds[] = {
      {"code", Coff::code},       {"idata", Coff::idata},   {"udata", Coff::udata},
      {"romdata", Coff::romdata}, {"actrec", Coff::actrec},
  };
  for (const auto &[name, kind] : kinds)
    if (word == name)
      return kind;
  throw std::runtime_error("unknown section kind '" + word + "'");
}

// key=value words and bare flags of one line.
struct Words {
  std::vector<std::string> plain;
  std::map<std::string, std::string> keyed;
  explicit Words(std::istringstream &in) {
    for (std::string w; in >> w;) {
      std::size_t eq = w.find('=');
      if (eq == std::string::npos)
        plain.push_back(w);
      else
        keyed[w.substr(0, eq)] = w.substr(eq + 1);
    }
  }
  bool flag(const char *name) const {
    for (const std::string &p : plain)
      if (p == name)
        return true;
    return false;
  }
};

} // namespace

std::map<std::string, std::shared_ptr<Coff>> build(const std::string &description,
                                                   const std::filesystem::path &folder) {
  std::map<std::string, std::shared_ptr<Coff>> objects;
  std::vector<std::shared_ptr<Coff>> order;
  Builder b;
  std::istringstream lines(description);
  std::string line;
  int lineNo = 0;
  auto finish = [&]() {
    if (b.coff && !b.coff->write())
      throw std::runtime_error("could not write " + b.coff->cFileName);
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    try {
      if (auto hash = line.find('#'); hash != std::string::npos)
        line.erase(hash);
      std::istringstream in(line);
      std::string directive;
      if (!(in >> directive))
        continue;
      if (directive == "object") {
        finish();
        std::string file;
        in >> file;
        Words w(in);
        b = Builder();
        b.coff = std::make_shared<Coff>();
        b.coff->cFileName = (folder / file).string();
        opthdr &opt = b.coff->cOptHdr;
        if (w.keyed.count("device")) {
          devicedb::DvsProc proc = 0;
          if (!devicedb::convertDvsProcName(w.keyed["device"].c_str(), &proc))
            throw std::runtime_error("unknown device " + w.keyed["device"]);
          opt.proc_type = devicedb::getDvsProcType(proc);
          opt.rom_width_bits = static_cast<uint32_t>(devicedb::getRomWidth(proc));
          opt.ram_width_bits = static_cast<uint32_t>(devicedb::getRamWidth(proc));
        }
        if (w.keyed.count("code"))
          opt.proc_type = static_cast<uint32_t>(std::stoul(w.keyed["code"], nullptr, 16));
        if (w.keyed.count("rom"))
          opt.rom_width_bits = number(w.keyed["rom"]);
        if (w.keyed.count("ram"))
          opt.ram_width_bits = number(w.keyed["ram"]);
        uint16_t &flags = b.coff->cFileHdr.f_flags;
        if (w.flag("absolute"))
          flags |= 0x0010;
        if (w.flag("extended"))
          flags |= 0x4000;
        if (w.flag("generic"))
          flags |= 0x8000;
        objects[file] = b.coff;
        order.push_back(b.coff);
        continue;
      }
      if (directive == "library") {
        finish();
        b = Builder();
        std::string file;
        in >> file;
        Archive archive;
        archive.cFileName = (folder / file).string();
        for (std::string member; in >> member;) {
          auto it = objects.find(member);
          if (it == objects.end())
            throw std::runtime_error("no object '" + member + "'");
          Coff *copy = new Coff(*it->second);
          copy->cFileName = member;
          archive.cMembers.push_back(copy);
        }
        archive.makeSymbols();
        if (!archive.write())
          throw std::runtime_error("could not write " + archive.cFileName);
        continue;
      }
      if (!b.coff)
        throw std::runtime_error("'" + directive + "' outside an object");
      if (directive == "section") {
        std::string name, kind;
        in >> name >> kind;
        Words w(in);
        b.intern(name);
        int number = static_cast<int>(b.coff->cScnNum.size()) + 1;
        b.coff->cScnNum[number] = name;
        scnhdr h;
        Coff::setName(h, b.coff->cStrTab, name);
        Coff::setScnFlags(h, kindOf(kind), w.flag("abs"), w.flag("shared"), w.flag("access"));
        if (w.flag("overlay"))
          h.s_flags |= STYP_OVERLAY;
        if (w.keyed.count("addr"))
          h.s_paddr = h.s_vaddr = fixture::number(w.keyed["addr"]);
        std::string bytes;
        for (const std::string &hex = w.keyed["bytes"]; bytes.size() * 2 < hex.size();)
          bytes += static_cast<char>(std::stoul(hex.substr(bytes.size() * 2, 2), nullptr, 16));
        uint32_t size = w.keyed.count("size") ? fixture::number(w.keyed["size"])
                                              : static_cast<uint32_t>(bytes.size());
        bytes.resize(size, '\0');
        b.coff->cScnHdr[name] = h;
        b.coff->cRawData[name] = Data(size, bytes.data());
        b.coff->cReloc[name];
        b.coff->cLineNo[name];
      } else if (directive == "define") {
        std::string name, section, value;
        in >> name >> section >> value;
        Words w(in);
        uint32_t type = w.flag("function") ? DT_FCN << N_BTSHFT : 0;
        if (w.keyed.count("type"))
          type = number(w.keyed["type"]);
        b.symbol(name, static_cast<int16_t>(b.sectionNumber(section)), number(value),
                 w.flag("static") ? C_STAT : C_EXT, type);
        if (w.keyed.count("array")) {
          const std::string &spec = w.keyed["array"];
          const std::size_t colon = spec.find(':');
          aux_arr a;
          a.x_size = static_cast<uint16_t>(number(spec.substr(0, colon)));
          std::istringstream counts(colon == std::string::npos ? "" : spec.substr(colon + 1));
          int k = 0;
          for (std::string c; k < 4 && std::getline(counts, c, ',');)
            a.x_dimen[k++] = static_cast<uint16_t>(number(c));
          b.aux(AUX_ARR, [&](syment &e) { a.store(e); });
        } else if (w.keyed.count("struct")) {
          aux_var v;
          v.x_size = static_cast<uint16_t>(number(w.keyed["struct"]));
          b.aux(AUX_VAR, [&](syment &e) { v.store(e); });
        }
      } else if (directive == "absolute") {
        std::string name, value;
        in >> name >> value;
        b.symbol(name, N_ABS, number(value), C_EXT, 0);
      } else if (directive == "extern") {
        std::string name;
        in >> name;
        b.symbol(name, N_UNDEF, 0, C_EXT, 0);
      } else if (directive == "reloc") {
        std::string section, offset, symbol, type, addend = "0";
        in >> section >> offset >> symbol >> type >> addend;
        auto it = b.symbolIndex.find(symbol);
        if (it == b.symbolIndex.end())
          throw std::runtime_error("no symbol '" + symbol + "'");
        reloc r;
        r.r_vaddr = number(offset);
        r.r_symndx = it->second;
        r.r_type = static_cast<uint16_t>(number(type));
        r.r_offset = static_cast<int16_t>(std::stol(addend, nullptr, 0));
        b.coff->cReloc.at(section).push_back(r);
      } else if (directive == "line") {
        std::string section, lnno, addr;
        in >> section >> lnno >> addr;
        coff_lineno l;
        l.l_lnno = static_cast<uint16_t>(number(lnno));
        l.l_paddr = number(addr);
        b.coff->cLineNo.at(section).push_back(l);
      } else {
        throw std::runtime_error("unknown directive '" + directive + "'");
      }
    } catch (const std::exception &e) {
      throw std::runtime_error("fixture line " + std::to_string(lineNo) + ": " + e.what());
    }
  }
  finish();
  return objects;
}

} // namespace fixture
