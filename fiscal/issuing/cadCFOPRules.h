// The CFOP register and its search without a form: the code's group and subgroup, the capitals
// typed into its texts, the search statement, the choice of the caller's field and the writes.
#pragma once

#include <QString>
#include <QVariantList>

class TDatabase;
class TQuery;

namespace cadCFOP {

// "5.102" and "5102" are complete; " .   ", "5.1" and "5.10a" are not.
bool CodeComplete(const QString& code);
// The code in the mask "9.999" ("5102" -> "5.102"); empty when it is not complete.
QString MaskedCode(const QString& code);
// As the CFOP annex groups the codes: "5.000" and "5.100" for "5.102"; empty for an incomplete code.
QString GroupOf(const QString& code);
QString SubgroupOf(const QString& code);

// A letter typed into the register's texts: a-z and á é í ó ú â ê î ô û ã ç become capitals, any
// other character (õ and à among them) stays as typed.
QChar TypedCapital(QChar c);
QString TypedCapitals(const QString& text);

enum class SearchFocus { None, Code, Nature };
// The search statement for the field that has the focus, its values as parameters in order.
struct TSearchStatement {
    QString Sql;
    QVariantList Params;
};
TSearchStatement SearchStatement(SearchFocus focus, const QString& codeText, const QString& natureText);
// Puts the statement into the query and its values into the parameters.
void PrepareSearch(TQuery& q, const TSearchStatement& st);

// The search's mode flags, tested in this order; the first one set is the caller's field.
struct TModeFlags {
    bool SaleMode = false;
    bool SaleItemMode = false;
    bool CompanyMode = false;
    bool PurchaseInStateMode = false;
    bool SaleReturnInStateMode = false;
    bool PurchaseReturnInStateMode = false;
    bool SaleOutOfStateMode = false;
    bool PurchaseOutOfStateMode = false;
    bool SaleReturnOutOfStateMode = false;
    bool PurchaseReturnOutOfStateMode = false;
    bool RegisterMode = false;
};
enum class Destination {
    None, // no flag: Enter writes nothing and the search stays open
    Sale,
    SaleItem,
    Company,
    Register,
};
struct TChoice {
    Destination Target = Destination::None;
    QString Column; // the column written: COD_CFOP or the company's CFOP column
};
TChoice ChoiceFor(const TModeFlags& flags);

// A row of the register as its fields hold it; the check boxes are 'S' / 'N'.
struct TCfopRow {
    QString Code;
    QString Natureza;
    QString Descricao;
    QString TipoOperacao;
    bool Estoque = true;
    bool EstoqueFiscal = true;
    bool Financeiro = false;
};

enum class SaveOutcome { Inserted, Updated, MissingRequired, Duplicate, NotFound };
inline constexpr const char* kMsgSalvo = "Registro Salvo com Sucesso!";
inline constexpr const char* kMsgAlterado = "Registro Alterado com Sucesso!";
inline constexpr const char* kMsgObrigatorios = "Favor Preencher os Campos Obrigatórios!";
inline constexpr const char* kMsgCancelar = "Tem certeza que deseja Cancelar?";
inline constexpr const char* kMsgExcluir = "Tem certeza que deseja Excluir?";
// The text shown for an outcome; empty when none is shown.
QString OutcomeMessage(SaveOutcome o, const QString& code = {});

// A new row: the code is required and complete; group and subgroup come from it.
SaveOutcome InsertCfop(TDatabase* db, const TCfopRow& row);
// The row that was `originalCode`, its code possibly changed.
SaveOutcome UpdateCfop(TDatabase* db, const QString& originalCode, const TCfopRow& row);
// Deletes the row; false when there was none.
bool DeleteCfop(TDatabase* db, const QString& code);

} // namespace cadCFOP
