#pragma once
// The closing term of the printed fuel book: the sheet after the last daily page.

#include "fiscal/books/fuel/relLMCAberturaU.h"

class TrelLMCEnceramentoF : public TrelLMCTermoF {
public:
    explicit TrelLMCEnceramentoF(TLMCBookPrint& book) : TrelLMCTermoF(book, true) {}
};
