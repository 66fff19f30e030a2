// Syntax-tree records: construction, type lists, freeing and the -l print.
// Lists of nodes nest to the left and can be as long as the source, so the
// walks below keep their own stack instead of recursing.
#include "compiler/frontend/ast.h"

#include "compiler/frontend/frontend_deps.h"
#include "compiler/support/pool.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The table is indexed by opcode minus H_NOP, so its strings must stand in the order of the H_
// enum. The static_assert below catches a wrong number of entries, 81 for 1000 to 1080, but not
// two entries that have changed places.
const char *const kOpcodeNames[] = {
    "H_NOP",       "H_ADD",      "H_SUB",        "H_MUL",      "H_DIV",        "H_MOD",
    "H_PREINC",    "H_PSTINC",   "H_MINUS",      "H_PLUS",     "H_PREDEC",     "H_PSTDEC",
    "H_INDIR",     "H_REF",      "H_INDEX",      "H_EQ",       "H_NE",         "H_LT",
    "H_GT",        "H_LTE",      "H_GTE",        "H_LNOT",     "H_LAND",       "H_LOR",
    "H_BNOT",      "H_BAND",     "H_BOR",        "H_BXOR",     "H_SHR",        "H_SHL",
    "H_IF",        "H_IFE",      "H_JMP",        "H_CALL",     "H_SWITCH",     "H_CASE",
    "H_WHILE",     "H_DO",       "H_FORPRE",     "H_FORCOND",  "H_FORPOST",    "H_BREAK",
    "H_CONTINUE",  "H_ELSE",     "H_RETURN",     "H_DEFAULT",  "H_ASSIGN",     "H_MULA",
    "H_DIVA",      "H_MODA",     "H_ADDA",       "H_SUBA",     "H_SHLA",       "H_SHRA",
    "H_ANDA",      "H_ORA",      "H_XORA",       "H_COMMA",    "H_MEMBER",     "H_COND",
    "H_CONDSEP",   "H_IDENT",    "H_CNST",       "H_STRING",   "H_ASM",        "H_SIZEOFEXPR",
    "H_SIZEOFTYPE", "H_CAST",    "H_STMTLST",    "H_LABEL",    "H_CSTMT",      "H_DECL",
    "H_DECLLST",   "H_FUNCT",    "H_DEF",        "H_DEFLST",   "H_ARG",        "H_ILIST",
    "H_PRAGMA",    "H_ENUM_LABEL", "H_ITTYPE",
};
static_assert(sizeof kOpcodeNames / sizeof kOpcodeNames[0] == H_ITTYPE - H_NOP + 1);

// Indexed directly by the D_ code from D_CHAR to D_FUNCTION, 24 entries. The codes from D_STRUCT
// upward have no text here, and hl_print_type tests for that before it indexes.
const char *const kTypeWordTexts[] = {
    "char",   "int",      "float",    "double",  "void", "unsigned", "signed", "short",
    "long",   "const",    "volatile", "rom",     "ram",  "near",     "far",    "extern",
    "static", "register", "typedef",  "auto",    "overlay", "*",     "[]",     "()",
};

} // namespace

namespace {

// Every block from hl_alloc is linked into one list, so that what a syntax
// error or the error limit leaves unlinked is freed when the compile ends
// (hl_release_all). The header keeps the data aligned for any type.
struct alignas(std::max_align_t) HlBlock {
  HlBlock *prev;
  HlBlock *next;
};
HlBlock *sBlocks = nullptr;

// The data begins right behind its header, so stepping back one HlBlock finds it. The pointer must
// be one that hl_alloc, hl_realloc or hl_strdup returned.
HlBlock *blockOf(void *p) { return reinterpret_cast<HlBlock *>(p) - 1; }

void link(HlBlock *b) {
  b->prev = nullptr;
  b->next = sBlocks;
  if (sBlocks)
    sBlocks->prev = b;
  sBlocks = b;
}

// A block without a predecessor is the list head, so the head moves on instead. The block's own
// links stay stale, and it must be relinked or freed next.
void unlink(HlBlock *b) {
  if (b->prev)
    b->prev->next = b->next;
  else
    sBlocks = b->next;
  if (b->next)
    b->next->prev = b->prev;
}

// The copy made last by hl_file_copy. It is itself an hl_alloc block, which ties its life to
// hl_release_all.
char *sLastFile = nullptr;

} // namespace

// File names of nodes are never freed and never changed, so nodes made in the
// same file share one copy instead of each holding its own.
char *hl_file_copy(const char *file) {
  if (!file)
    return nullptr;
  // Just the latest name is remembered. Nodes of files a, b, a in that order make three copies,
  // while a run of nodes from one file makes one.
  if (sLastFile && std::strcmp(sLastFile, file) == 0)
    return sLastFile;
  sLastFile = hl_strdup(file);
  return sLastFile;
}

void *hl_alloc(unsigned long size) {
  // calloc gives the zeroed bytes that callers count on, and the header is paid for in the same
  // block, so a size of 0 still yields a usable pointer.
  auto *b = static_cast<HlBlock *>(std::calloc(1, sizeof(HlBlock) + size));
  if (!b)
    post_error(101);
  link(b);
  return b + 1;
}

void *hl_realloc(void *p, unsigned long size) {
  if (!p)
    return hl_alloc(size);
  HlBlock *old = blockOf(p);
  // The block leaves the list before realloc, since realloc may move it and the neighbours would
  // then point at the old address.
  unlink(old);
  auto *b = static_cast<HlBlock *>(std::realloc(old, sizeof(HlBlock) + size));
  if (!b) {
    link(old);
    post_error(101);
  }
  link(b);
  return b + 1;
}

void hl_free(void *p) {
  if (!p)
    return;
  HlBlock *b = blockOf(p);
  unlink(b);
  std::free(b);
}

void hl_release_all(void) {
  while (sBlocks) {
    // Each pass takes the head and moves sBlocks on before freeing, because next lies inside the
    // block being freed.
    HlBlock *b = sBlocks;
    sBlocks = b->next;
    std::free(b);
  }
  // The remembered file name was one of the blocks just freed. Without this reset the next
  // hl_file_copy would compare against freed memory.
  sLastFile = nullptr;
}

char *hl_strdup(const char *text) {
  size_t n = std::strlen(text) + 1;
  char *p = static_cast<char *>(hl_alloc(n));
  std::memcpy(p, text, n);
  return p;
}

// Nodes, type lists and their words live in pools: what a syntax error or
// the error limit leaves unlinked goes when the compile ends.
pcodehl_t *new_pcodehl(int opcode, pcodehl_t *left, pcodehl_t *right, long line, const char *file) {
  pcodehl_t *node = static_cast<pcodehl_t *>(poolOf<pcodehl_t>().get());
  node->opcode = opcode;
  node->left = left;
  node->right = right;
  node->line = line;
  node->file = hl_file_copy(file);
  return node;
}

// Lists nest to the left: the list so far becomes the left child and the new item the right one.
// Adding a, b, c gives ((a) b) c, so the root holds the last item.
pcodehl_t *pcodehl_head_list(int opcode, pcodehl_t *item, pcodehl_t *list, long line,
                             const char *file) {
  return new_pcodehl(opcode, list, item, line, file);
}

// Only the code is set here. typehl_append walks next from a new word, so these lists count on the
// pool handing out a record whose links are null.
typenodehl_t *new_typenodehl(int code) {
  typenodehl_t *word = static_cast<typenodehl_t *>(poolOf<typenodehl_t>().get());
  word->code = code;
  return word;
}

typehl_t *new_typehl(void) { return static_cast<typehl_t *>(poolOf<typehl_t>().get()); }

void hl_free_node(pcodehl_t *node) { poolOf<pcodehl_t>().put(node); }
void typehl_free_record(typehl_t *list) { poolOf<typehl_t>().put(list); }
void typenodehl_free_one(typenodehl_t *word) { poolOf<typenodehl_t>().put(word); }

// Takes a single word or a whole chain linked by next; the walk finds the chain's end, which
// becomes the new tail. Returns the first word added, or null when there was nothing to add.
typenodehl_t *typehl_append(typehl_t *list, typenodehl_t *word) {
  VELA_ASSERT(list->head || !list->tail);
  if (!word)
    return nullptr;
  typenodehl_t *last = word;
  while (last->next)
    last = last->next;
  if (!list->head) {
    word->prev = nullptr;
    list->head = word;
  } else {
    list->tail->next = word;
    word->prev = list->tail;
  }
  list->tail = last;
  return word;
}

// Puts a word or a chain in front while keeping its inner order: inserting x y before a b gives x
// y a b. The tail stays as it was, except on an empty list, where typehl_append sets both ends.
typenodehl_t *typehl_insert(typehl_t *list, typenodehl_t *word) {
  VELA_ASSERT(list->head || !list->tail);
  if (!word)
    return nullptr;
  if (!list->head)
    return typehl_append(list, word);
  typenodehl_t *last = word;
  while (last->next)
    last = last->next;
  last->next = list->head;
  list->head->prev = last;
  word->prev = nullptr;
  list->head = word;
  return word;
}

typehl_t *typehl_copy(const typehl_t *list) {
  if (!list)
    return nullptr;
  typehl_t *copy = new_typehl();
  for (const typenodehl_t *w = list->head; w; w = w->next) {
    typenodehl_t *c = new_typenodehl(w->code);
    // The copy gets words of its own, but the operands are copied as pointers: size expressions,
    // parameters, tags and member lists are shared with the source list.
    c->op1 = w->op1;
    c->op2 = w->op2;
    c->op3 = w->op3;
    typehl_append(copy, c);
  }
  return copy;
}

// Frees the chain from this word onward and leaves what the operands point at alone, which is why
// lists made by typehl_copy can be freed separately.
void typenodehl_free(typenodehl_t *word) {
  while (word) {
    typenodehl_t *next = word->next;
    typenodehl_free_one(word);
    word = next;
  }
}

void typehl_free(typehl_t *list) {
  if (!list)
    return;
  typenodehl_free(list->head);
  typehl_free_record(list);
}

void hl_type_free(typehl_t *list) { typehl_free(list); }

// free_tree hands over the nodes. Each kind listed gives back its own payload first, as the
// payload pointer lies in the node. Payloads of other kinds are not touched here.
void hl_free_ast(pcodehl_t *tree) {
  free_tree(tree, [](pcodehl_t *node) {
    switch (node->opcode) {
    case H_IDENT:
      hl_free(node->data.ident.name);
      break;
    case H_STRING:
      hl_free(node->data.string.text);
      break;
    case H_FUNCT:
      hl_free(node->data.name);
      break;
    case H_DECL:
      hl_type_free(node->data.type);
      break;
    case H_PRAGMA:
      poolOf<pragma_t>().put(node->data.pragma);
      break;
    default:
      break;
    }
    hl_free_node(node);
  });
}

const char *s_get_opcode_name(int opcode) {
  if (opcode < H_NOP || opcode > H_ITTYPE)
    return nullptr;
  return kOpcodeNames[opcode - H_NOP];
}

void hl_print_ast(const pcodehl_t *tree) {
  struct Item {
    const pcodehl_t *node;
    int depth;
  };
  std::vector<Item> stack;
  if (tree)
    stack.push_back({tree, 0});
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    const pcodehl_t *node = item.node;
    const char *name = s_get_opcode_name(node->opcode);
    int indent = item.depth * 4;
    std::printf("%10s:%4d: %*.*s%s\n", node->file ? node->file : "", node->line, indent, indent,
                "", name ? name : "--ERRROR--");
    // The right child goes on the stack first so that the left one is popped first, which makes
    // the print pre-order, left before right.
    if (node->right)
      stack.push_back({node->right, item.depth + 1});
    if (node->left)
      stack.push_back({node->left, item.depth + 1});
  }
}

void hl_print_type(const typehl_t *list) {
  if (list)
    for (const typenodehl_t *w = list->head; w; w = w->next)
      std::printf("%s ", w->code >= 0 && w->code <= D_FUNCTION ? kTypeWordTexts[w->code] : "???");
  std::printf("\n");
}
