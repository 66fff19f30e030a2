// Semantic actions; see semantic.h.
