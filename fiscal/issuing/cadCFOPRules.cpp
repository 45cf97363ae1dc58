/*
 * Validates and formats CFOP codes, builds the search statement, maps the search's mode flags to a
 * target column and writes the CFOP table. Each code passes through Digits first, so an incomplete
 * one comes out as an empty text and the writes stop at MissingRequired before touching the
 * database. Insert and update share RowValues, which derives group and subgroup from the code.
 * Nothing here keeps state; results go back as outcomes that OutcomeMessage turns into text.
 */
#include "fiscal/issuing/cadCFOPRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"

namespace cadCFOP {

namespace {

// The four digits of a typed code; empty when it has not four.
QString Digits(const QString& code)
{
    // Only the count of digits matters, not the punctuation: "5.102" gives "5102", while "5.10a"
    // gives "510" and so an empty text.
    const QString d = FuncoesU::OnlyDigits(code);
    return d.size() == 4 ? d : QString();
}

QString SN(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// The order must match the column lists of both the INSERT and the UPDATE, since the values are
// bound by position. Empty texts are stored as NULL, not as empty strings.
QVariantList RowValues(const QString& code, const TCfopRow& row)
{
    return {code,
            GroupOf(code),
            SubgroupOf(code),
            row.Natureza.isEmpty() ? QVariant() : QVariant(row.Natureza),
            row.Descricao.isEmpty() ? QVariant() : QVariant(row.Descricao),
            row.TipoOperacao.isEmpty() ? QVariant() : QVariant(row.TipoOperacao),
            SN(row.Estoque),
            SN(row.EstoqueFiscal),
            SN(row.Financeiro)};
}

bool Exists(TDatabase* db, const QString& code)
{
    return db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM CFOP WHERE COD_CFOP = ?"), {code}).toInt() > 0;
}

} // namespace

bool CodeComplete(const QString& code) { return !Digits(code).isEmpty(); }

QString MaskedCode(const QString& code)
{
    const QString d = Digits(code);
    return d.isEmpty() ? QString() : d.left(1) + QLatin1Char('.') + d.mid(1);
}

QString GroupOf(const QString& code)
{
    const QString d = Digits(code);
    return d.isEmpty() ? QString() : d.left(1) + QStringLiteral(".000");
}

QString SubgroupOf(const QString& code)
{
    const QString d = Digits(code);
    return d.isEmpty() ? QString() : d.left(1) + QLatin1Char('.') + d.mid(1, 1) + QStringLiteral("00");
}

QChar TypedCapital(QChar c)
{
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return c.toUpper();
    // The two strings are paired by position: a letter added to one needs its capital at the same
    // index in the other.
    static const QString lower = QStringLiteral("áéíóúâêîôûãç");
    static const QString upper = QStringLiteral("ÁÉÍÓÚÂÊÎÔÛÃÇ");
    const qsizetype i = lower.indexOf(c);
    return i < 0 ? c : upper.at(i);
}

QString TypedCapitals(const QString& text)
{
    QString out = text;
    for (QChar& c : out) c = TypedCapital(c);
    return out;
}

TSearchStatement SearchStatement(SearchFocus focus, const QString& codeText, const QString& natureText)
{
    TSearchStatement st;
    st.Sql = QStringLiteral("SELECT *\nFROM CFOP\n");
    if (focus == SearchFocus::Code) {
        // The mask's blanks and a lone dot are what an empty field holds.
        QString typed = codeText;
        // A field showing "5.1" and two blanks searches for "5.1%"; an empty one ends as "%",
        // which matches any code.
        typed.remove(QLatin1Char(' '));
        if (typed == QLatin1String(".")) typed.clear();
        st.Sql += QStringLiteral("WHERE COD_CFOP LIKE :pCFOP\n");
        st.Params << typed + QLatin1Char('%');
    } else if (focus == SearchFocus::Nature) {
        // Both sides are folded the same way, so accents do not matter. Only the first 254
        // characters are searched, and a row whose nature is NULL is not found, even by an empty
        // text.
        st.Sql += QStringLiteral(
            "WHERE udf_CollateBr(UPPER(SUBSTRING(CFOP_NATUREZA FROM 1 FOR 254))) LIKE udf_CollateBr(:pNatureza)\n");
        st.Params << QLatin1Char('%') + natureText.trimmed().toUpper() + QLatin1Char('%');
    }
    // The short nature is a text blob: it sorts by its first characters.
    st.Sql +=
        QStringLiteral("ORDER BY CAST(SUBSTRING(CFOP.NATUREZA_CFOP FROM 1 FOR 200) AS VARCHAR(200)), CFOP.COD_CFOP");
    return st;
}

void PrepareSearch(TQuery& q, const TSearchStatement& st)
{
    q.SQL.SetText(st.Sql);
    // Values are matched by index, so Params must follow the order in which the names appear in
    // Sql.
    for (int i = 0; i < st.Params.size(); ++i) q.Params()[i].SetAsString(st.Params.at(i).toString());
}

TChoice ChoiceFor(const TModeFlags& f)
{
    const QString code = QStringLiteral("COD_CFOP");
    if (f.SaleMode) return {Destination::Sale, code};
    if (f.SaleItemMode) return {Destination::SaleItem, code};
    // The order of this table is the precedence among the company flags. With SaleOutOfStateMode
    // and RegisterMode both set, the result is Company with COD_CFOP_VENDA_FORA, because the
    // register is tested last.
    const struct {
        bool set;
        const char* column;
    } company[] = {
        {f.CompanyMode, "COD_CFOP"},
        {f.PurchaseInStateMode, "COD_CFOP_COMPRA_DENTRO"},
        {f.SaleReturnInStateMode, "COD_CFOP_DEV_VENDA_DENTRO"},
        {f.PurchaseReturnInStateMode, "COD_CFOP_DEV_COMPRA_DENTRO"},
        {f.SaleOutOfStateMode, "COD_CFOP_VENDA_FORA"},
        {f.PurchaseOutOfStateMode, "COD_CFOP_COMPRA_FORA"},
        {f.SaleReturnOutOfStateMode, "COD_CFOP_DEV_VENDA_FORA"},
        {f.PurchaseReturnOutOfStateMode, "COD_CFOP_DEV_COMPRA_FORA"},
    };
    for (const auto& c : company)
        if (c.set) return {Destination::Company, QString::fromLatin1(c.column)};
    if (f.RegisterMode) return {Destination::Register, code};
    return {};
}

QString OutcomeMessage(SaveOutcome o, const QString& code)
{
    switch (o) {
    case SaveOutcome::Inserted: return QString::fromUtf8(kMsgSalvo);
    case SaveOutcome::Updated: return QString::fromUtf8(kMsgAlterado);
    case SaveOutcome::MissingRequired: return QString::fromUtf8(kMsgObrigatorios);
    // For example, "5.102" gives "O CFOP 5.102 já está cadastrado!".
    case SaveOutcome::Duplicate: return QStringLiteral("O CFOP %1 já está cadastrado!").arg(code);
    case SaveOutcome::NotFound: return QStringLiteral("O CFOP %1 não está mais cadastrado!").arg(code);
    }
    return {};
}

SaveOutcome InsertCfop(TDatabase* db, const TCfopRow& row)
{
    const QString code = MaskedCode(row.Code);
    if (code.isEmpty()) return SaveOutcome::MissingRequired;
    if (Exists(db, code)) return SaveOutcome::Duplicate;
    db->ExecSQL(
        QStringLiteral("INSERT INTO CFOP (COD_CFOP, COD_GRUPO_CFOP, COD_SUBGRUPO_CFOP, CFOP_NATUREZA, DESCRICAO, "
                       "CFOP_ENTRADA_SAIDA, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN, CFOP_FINANCEIRO_SN) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        RowValues(code, row));
    return SaveOutcome::Inserted;
}

SaveOutcome UpdateCfop(TDatabase* db, const QString& originalCode, const TCfopRow& row)
{
    const QString code = MaskedCode(row.Code);
    if (code.isEmpty()) return SaveOutcome::MissingRequired;
    // An unchanged code skips the check, because the row would find itself and be reported as a
    // duplicate.
    if (code != originalCode && Exists(db, code)) return SaveOutcome::Duplicate;
    QVariantList values = RowValues(code, row);
    // The tenth value fills the WHERE: the row is found by its old code while the first value sets
    // the new one, as when 5.102 becomes 5.103.
    values << originalCode;
    const int n =
        db->ExecSQL(QStringLiteral("UPDATE CFOP SET COD_CFOP = ?, COD_GRUPO_CFOP = ?, COD_SUBGRUPO_CFOP = ?, "
                                   "CFOP_NATUREZA = ?, DESCRICAO = ?, CFOP_ENTRADA_SAIDA = ?, CFOP_ESTOQUE_SN = ?, "
                                   "CFOP_ESTOQUE_FISCAL_SN = ?, CFOP_FINANCEIRO_SN = ? WHERE COD_CFOP = ?"),
                    values);
    // No row touched means the original code is no longer in the table.
    return n > 0 ? SaveOutcome::Updated : SaveOutcome::NotFound;
}

bool DeleteCfop(TDatabase* db, const QString& code)
{
    // The code is compared as given, without masking, so it must be in the stored form, such as
    // "5.102".
    return db->ExecSQL(QStringLiteral("DELETE FROM CFOP WHERE COD_CFOP = ?"), {code}) > 0;
}

} // namespace cadCFOP
