#pragma once
// The company record (table EMPRESA): the key of a new row, the values a new row receives and the
// lookup column of its fiscal activity. The company screen and mirav-db create's seed company
// both take a new row's values from here.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TDatabase;
class TDataSet;
class TField;

namespace EmpresaU {

// The largest COD_EMPRESA plus one: 1 on an empty table.
int NextCompanyCode(TDatabase& db);

// Every column a new row fills besides its key: the default CFOP and CST codes (the four
// normal-regime CSTs copied from their Simples Nacional twins), FAX_SN 'N', BALANCA_SETOR 1,
// RECIBO 0, EMPRESA_FORN_VENDA 'S' and USUARIO_CADASTROU, the creating user's login. Every other
// column of a new row stays empty.
QList<QPair<QString, QVariant>> NewRowValues(const QString& userLogin);

// Writes NewRowValues into the row `empresa` is inserting. A column the dataset does not have is
// passed over (a database made from an older schema).
void SetNewRowDefaults(TDataSet& empresa, const QString& userLogin);

// Adds the lookup column CNAE to `empresa` (before it opens): the CNAE_FISCAL_DESCRICAO of its
// CNAE_FISCAL_CODIGO in `cnaeFiscal`, a dataset over CNAE_FISCAL.
TField* AddCnaeLookup(TDataSet& empresa, TDataSet& cnaeFiscal);

} // namespace EmpresaU
