#pragma once
// Access key of the fiscal documents (build, check, parts, format), content validators used by
// the writers before they raise alerts, municipality lookups in the MunIBGE files and the CSRT
// hash. Validators never raise: bad input gives false (or 0).

#include "platform/rtl/DateUtils.h"

#include <QString>

namespace dfe {

// ---- Access key ------------------------------------------------------------------------------

// Numeric code: -1 is taken as 0, 0 draws a random valid code, -2 or less is written as 0.
QString BuildAccessKey(int cUF, rtl::TDateTime dataEmissao, const QString& cnpjCpf, int serie, int numero, int tpEmis,
                       int codigoNumerico, int modelo);
// False when the text is empty or holds a non-digit.
bool AccessKeyCheckDigitCalc(const QString& chave43, int& digito);
bool IsValidDfeAccessKey(const QString& chave);

int AccessKeyUFCode(const QString& chave);
QString AccessKeyCnpj(const QString& chave);
QString AccessKeyModel(const QString& chave); // "" when the key is not valid
int AccessKeySeries(const QString& chave);
int AccessKeyNumericCode(const QString& chave);
int AccessKeyEmissionType(const QString& chave);
int AccessKeyCheckDigit(const QString& chave);

QString FormatAccessKey(const QString& chave);       // groups of 4 digits
QString FormatDocumentNumber(const QString& numero); // 999.999.999

// A random numeric code (cNF) that IsValidNumericCode accepts, from the system's CSPRNG.
int RandomNumericCode(int numeroDocumento);
bool IsValidNumericCode(int codigo, int numeroDocumento);

// ---- Validators ------------------------------------------------------------------------------

bool IsValidYearMonth(const QString& aamm);
int IsValidCountryCode(int cPais); // 1 listed, 0 check digit right, -1 otherwise
bool IsValidServiceListItem(int item);
bool IsValidMunicipalityCode(int cMun);
bool IsValidCnpj(const QString& cnpj);
bool IsValidCpf(const QString& cpf);
bool IsValidCpfOrCnpj(const QString& doc);
bool IsValidStateRegistration(const QString& ie, const QString& uf);
bool IsValidSuframa(const QString& suframa);
bool IsValidRefInvoiceModel(int modelo, double versao);
bool IsValidImportDocNumber(const QString& nDI);
bool IsValidImportDocNumber12(const QString& nDI);
bool IsValidExportRegistration(const QString& nRE);
bool IsValidDrawbackNumber(const QString& nDraw);
bool IsValidRecopiNumber(const QString& nRecopi);
bool IsValidNveCode(const QString& nve);

// ---- Municipality files ----------------------------------------------------------------------

// File "MunIBGE-UF<code>.txt" of the state in pasta, or in "MunIBGE" beside the program when
// pasta is empty.
QString MunicipalityFileName(const QString& uf, const QString& pasta);
QString MunicipalityNameFromFile(const QString& uf, int cMun, const QString& pasta);
int MunicipalityCodeFromFile(const QString& nome, const QString& uf, const QString& pasta);

// Base64 of the SHA-1 digest of CSRT + key.
QString CsrtHash(const QString& csrt, const QString& chave);

} // namespace dfe
