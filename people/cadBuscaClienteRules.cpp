#include "people/cadBuscaClienteRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"

#include <limits>

namespace cadBuscaClienteRules {

QString NamePattern(const QString& text, bool prefix)
{
    if (text.left(60).trimmed().size() == 2 || prefix) return text.left(59) + QLatin1Char('%');
    return QLatin1Char('%') + text.left(58) + QLatin1Char('%');
}

QString DocumentPattern(const QString& text)
{
    if (text.trimmed().size() == 1) return text.left(20) + QLatin1Char('%');
    return QLatin1Char('%') + text.left(20) + QLatin1Char('%');
}

bool IsDigitSearch(const QString& text)
{
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

namespace {

// A typed value compared with a column narrower than the search field: the value is typed as
// wide as the field allows (a full CNPJ is longer than a comanda number), so that it simply
// matches nothing there instead of being refused.
QString AsText(const char* param) { return QStringLiteral("CAST(:%1 AS VARCHAR(61))").arg(QLatin1String(param)); }
// The same against the byte texts of the search rows (a character is at most four bytes).
QString AsBytes(const char* param)
{
    return QStringLiteral("CAST(:%1 AS VARCHAR(244) CHARACTER SET NONE)").arg(QLatin1String(param));
}

// The folded columns are kept by the table's trigger; a row saved before they existed is folded
// here, so that every row compares as udf_CollateBr of its column. Folding maps one character to
// one, so a column that matches a pattern also matches once both are folded: the plain comparison
// of the trade name always adds nothing, and that of the name adds something only when folding
// changes the pattern. Leaving them out keeps the result and halves the work on every row.
QString NameAlternatives(const QString& pattern)
{
    QString out = QStringLiteral("COALESCE(C.CLI_NOME_BUSCA, udf_CollateBr(C.NOME_RAZAO)) LIKE :pNome"
                                 " OR COALESCE(C.CLI_FANTASIA_BUSCA, udf_CollateBr(C.FANTASIA)) LIKE :pNomeFold");
    if (FuncoesU::CollateBr(pattern) != pattern) out += QStringLiteral(" OR C.NOME_RAZAO LIKE :pNome");
    return out + QStringLiteral(" OR K.CARTEIRINHA_CONTRATO LIKE ") + AsText("pContrato");
}

// The customers a text search can find, from the narrow search rows and the cards: every
// customer the conditions of the statement accept is among them, so they only spare reading the
// wide records of the others. The folded name and trade name match the folded pattern whenever
// a name alternative matches (see NameAlternatives); they are compared as bytes, where '_' would
// stand for one byte of a character, so there it is widened to '%'. Digits typed are plain
// prefixes. A customer found both ways comes twice; the statement's DISTINCT drops the copy as
// it drops those of the joins.
QString SearchCandidates(const TCustomerSearch& s, bool digits)
{
    QString rows = QStringLiteral("SELECT S.COD_CLIENTE FROM CLIENTES_BUSCA S WHERE S.CLI_STATUS = 'ATIVO'");
    if (s.CustomersOnly) rows += QStringLiteral(" AND S.CLI_CLI_SN = 'S'");
    if (s.SuppliersOnly) rows += QStringLiteral(" AND S.CLI_FOR_SN = 'S'");
    rows += QStringLiteral(" AND (");
    QString cards = QStringLiteral("SELECT KB.COD_CLIENTE FROM CAD_CARTEIRINHA KB WHERE ");
    if (digits) {
        rows += QStringLiteral("S.CARTAO_CODIGO = ") + AsBytes("pTexto") +
                QStringLiteral(" OR S.COMANDA_NUMERO STARTING WITH ") + AsBytes("pPrefixo") +
                QStringLiteral(" OR S.COD_CLIENTE = :pCodigo OR S.CPF_CNPJ LIKE ") + AsBytes("pDocumento") +
                QStringLiteral(" OR ");
        cards += QStringLiteral("KB.CARTEIRINHA_PASSAPORTE STARTING WITH ") + AsText("pPrefixo") +
                 QStringLiteral(" OR KB.CARTEIRINHA_CONTRATO STARTING WITH ") + AsText("pTexto");
    } else {
        cards += QStringLiteral("KB.CARTEIRINHA_CONTRATO LIKE ") + AsText("pContrato");
    }
    rows += QStringLiteral("S.NOME_BUSCA LIKE ") + AsBytes("pNomeBusca") +
            QStringLiteral(" OR S.FANTASIA_BUSCA LIKE ") + AsBytes("pNomeBusca") + QLatin1Char(')');
    return rows + QStringLiteral(" UNION ALL ") + cards;
}

} // namespace

TCustomerStatement BuildCustomerSearch(const TCustomerSearch& s)
{
    TCustomerStatement out;
    QStringList& q = out.SQL;
    q << QStringLiteral("SELECT DISTINCT C.COD_CLIENTE, C.NOME_RAZAO, C.FANTASIA,");
    if (s.WithPhones)
        q << QStringLiteral("  CAST(COALESCE(C.CELULAR, C.TELEFONE_RESIDENCIAL) AS VARCHAR(20)) AS TELEFONE,");
    else q << QStringLiteral("  CAST(NULL AS VARCHAR(20)) AS TELEFONE,");
    q << QStringLiteral(
             "  C.CPF_CNPJ, C.CARTAO_CODIGO, C.RG_IE, C.ENDERECO_RESIDENCIAL, C.NR_RESIDENCIAL, C.BAIRRO_RESIDENCIAL,")
      << QStringLiteral("  C.REFERENCIA_RESIDENCIAL, C.EMAIL, C.CLI_VL_LIMITE_MENSAL, C.CLI_CREDITO, C.OBSERVACAO, "
                        "C.DT_NASCIMENTO,")
      << QStringLiteral("  C.COMANDA_NUMERO, C.CLI_STATUS, E.UF, C.BAIRRO_CODIGO, B.BAIRRO_NOME,")
      << QStringLiteral("  CAST(CASE WHEN K.CARTEIRINHA_NB = 'S' THEN 'NB-' || K.CARTEIRINHA_CONTRATO ELSE "
                        "K.CARTEIRINHA_PASSAPORTE END")
      << QStringLiteral("    AS VARCHAR(40)) AS CARTEIRINHA_PASSAPORTE,") << QStringLiteral("  K.CARTEIRINHA_VALIDADE");
    const QString& t = s.Text;
    const bool digits = IsDigitSearch(t);
    const QString name = NamePattern(t, s.PrefixSearch);
    if (digits || t.trimmed().size() >= 2) {
        // Only the customers whose search row or card can match are read in full (see
        // SearchCandidates); the conditions below still decide on every one of them.
        q << QStringLiteral("FROM (") + SearchCandidates(s, digits) + QStringLiteral(") M")
          << QStringLiteral("JOIN CLIENTES C ON C.COD_CLIENTE = M.COD_CLIENTE");
    } else {
        q << QStringLiteral("FROM CLIENTES C");
    }
    q << QStringLiteral("LEFT JOIN ESTADOS E ON E.COD_ESTADO = C.COD_ESTADO")
      << QStringLiteral("LEFT JOIN CAD_BAIRRO B ON B.BAIRRO_CODIGO = C.BAIRRO_CODIGO")
      << QStringLiteral("LEFT JOIN CAD_CARTEIRINHA K ON K.COD_CLIENTE = C.COD_CLIENTE");
    const bool holder = !s.HolderCode.trimmed().isEmpty();
    if (holder) q << QStringLiteral("LEFT JOIN CAD_DEPENDENTESCLUB D ON D.COD_CLIENTE_DEP = C.COD_CLIENTE");

    q << QStringLiteral("WHERE C.CLI_STATUS = 'ATIVO'");
    if (s.CustomersOnly) q << QStringLiteral("AND C.CLI_CLI_SN = 'S'");
    if (s.ValidCardOnly) {
        q << QStringLiteral(
            "AND (K.CARTEIRINHA_VALIDADE IS NULL OR DATEADD(90 DAY TO K.CARTEIRINHA_VALIDADE) >= :pHoje)");
        out.Params << TParamValue{QStringLiteral("pHoje"), rtl::DateOf(s.Today), ftDate};
    }
    if (s.SuppliersOnly) q << QStringLiteral("AND C.CLI_FOR_SN = 'S'");
    if (holder) {
        bool ok = false;
        const qlonglong code = s.HolderCode.trimmed().toLongLong(&ok);
        q << QStringLiteral("AND D.COD_CLIENTE = :pTitular");
        const bool fits = ok && code <= std::numeric_limits<int>::max() && code >= std::numeric_limits<int>::min();
        out.Params << TParamValue{QStringLiteral("pTitular"), fits ? QVariant(int(code)) : QVariant(), ftInteger};
    }

    auto nameParams = [&] {
        out.Params << TParamValue{QStringLiteral("pNome"), name}
                   << TParamValue{QStringLiteral("pNomeFold"), FuncoesU::CollateBr(name)}
                   << TParamValue{QStringLiteral("pContrato"), t + QLatin1Char('%')}
                   << TParamValue{QStringLiteral("pNomeBusca"),
                                  FuncoesU::CollateBr(name).replace(QLatin1Char('_'), QLatin1Char('%'))};
    };
    if (digits) {
        q << QStringLiteral("AND (C.CARTAO_CODIGO = ") + AsText("pTexto")
          << QStringLiteral("  OR K.CARTEIRINHA_PASSAPORTE LIKE ") + AsText("pSemZeros") +
                 QStringLiteral(" OR C.COMANDA_NUMERO LIKE ") + AsText("pSemZeros")
          << QStringLiteral("  OR C.COD_CLIENTE = :pCodigo OR CAST(C.CPF_CNPJ AS VARCHAR(22)) LIKE :pDocumento")
          << QStringLiteral("  OR ") + NameAlternatives(name) + QLatin1Char(')');
        bool ok = false;
        const qlonglong code = t.toLongLong(&ok);
        // A number past the range of a code matches no code.
        const bool fits = ok && code <= std::numeric_limits<int>::max();
        out.Params << TParamValue{QStringLiteral("pTexto"), t}
                   << TParamValue{QStringLiteral("pSemZeros"), FuncoesU::StripLeadingZeros(t) + QLatin1Char('%')}
                   << TParamValue{QStringLiteral("pCodigo"), fits ? QVariant(int(code)) : QVariant(), ftInteger}
                   << TParamValue{QStringLiteral("pDocumento"), DocumentPattern(t)}
                   << TParamValue{QStringLiteral("pPrefixo"), FuncoesU::StripLeadingZeros(t)};
        nameParams();
    } else if (t.trimmed().size() >= 2) {
        q << QStringLiteral("AND (") + NameAlternatives(name) + QLatin1Char(')');
        nameParams();
    }
    q << QStringLiteral("ORDER BY C.NOME_RAZAO");
    return out;
}

void ApplyStatement(const TCustomerStatement& statement, TQuery& query)
{
    query.SQL.Clear();
    for (const QString& line : statement.SQL) query.SQL.Add(line);
    for (const TParamValue& p : statement.Params) {
        TParam& param = query.ParamByName(p.Name);
        if (!p.Value.isValid() || p.Value.isNull()) {
            param.SetDataType(p.Type);
            param.Clear();
        } else if (p.Type == ftDate) {
            param.SetAsDate(p.Value.toDouble());
        } else if (p.Type == ftInteger) {
            param.SetAsInteger(p.Value.toInt());
        } else {
            param.SetAsString(p.Value.toString());
        }
    }
}

} // namespace cadBuscaClienteRules
