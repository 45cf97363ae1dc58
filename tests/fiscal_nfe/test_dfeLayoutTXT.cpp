// The TXT record layouts of the four NF-e versions.

#include "NFeDocs.h"
#include "fiscal/nfe/reader/dfeLayoutTXT.h"
