#include "fiscal/books/fuel/relLMCEnceramentoU.h"
