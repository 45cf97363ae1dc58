/*
 * Both ways of building the exception pass the text to rtl::Exception unchanged.
 */
#include "fiscal/core/util/RvdDFeException.h"

ERvdDFeException::ERvdDFeException(const QString& msg) : rtl::Exception(msg) {}

ERvdDFeException ERvdDFeException::CreateDef(const QString& msg) { return ERvdDFeException(msg); }
