/*
 * Builds the text and title of a receipt and reads the customer data and numbers they need from
 * the database. Texto works on values already gathered from the screen and touches no table, while
 * LeCliente and the number functions run their own queries. The two proposals just read the
 * current maximum, whereas the general counter is changed and committed when drawn. Titulo
 * receives that counter as a callback, so it is asked for in a single case.
 */
#include "finance/cadReciboRules.h"

#include "core/Funcoes/ExtensoU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

namespace cadReciboRules {

namespace {

// A column that is absent and one that is null both come back as an empty string, so LeCliente
// needs no checks of its own.
QString Campo(TQuery& q, const char* f)
{
    TField* x = q.FindField(QLatin1String(f));
    return x && !x->IsNull() ? x->AsString() : QString();
}

} // namespace

// Assembles one long sentence, then the lines for cheques, place and signature, and upper-cases
// the whole at the end. The company's own receipt names the company as payer and is signed by the
// customer; otherwise the roles are reversed.
std::optional<QString> Texto(const TTexto& t)
{
    // This must come before the conversion to a number, which would fail on the placeholder.
    if (t.Valor.contains(u'#')) return std::nullopt;
    QString s = QStringLiteral("          Recebemos de ");
    if (t.EmitidoPelaEmpresa) {
        s += t.RazaoEmpresa + QStringLiteral(", portador do ") + QStringLiteral("C.N.P.J.: ") +
             FuncoesU::FormatCnpj(t.CnpjEmpresa);
    } else {
        s += t.Cliente + QStringLiteral(", portador do ");
        // Any caption other than exactly "CPF:" is treated as a business, with C.N.P.J. and I.E.
        if (t.RotuloDocumento == QLatin1String("CPF:"))
            s += QStringLiteral("C.P.F.: ") + t.Documento + QStringLiteral(", R.G.: ") + t.Registro;
        else s += QStringLiteral("C.N.P.J.: ") + t.Documento + QStringLiteral(", I.E.: ") + t.Registro;
    }
    if (!t.Endereco.isEmpty()) s += QStringLiteral(", residente no(a) ") + t.Endereco;
    // The amount in words of the number typed, its thousands points dropped.
    const double valor = rtl::StrToFloat(FuncoesU::NumericChars(t.Valor));
    // The amount appears as typed and then in words, both from t.Valor, so the two cannot differ
    // in source.
    s += QStringLiteral(", a importância de ") + t.Moeda + u' ' + t.Valor + u'(' +
         ExtensoU::AmountInWords(valor).toUpper().trimmed() + QStringLiteral("), referente ") + t.Referente;
    QStringList linhas{s, QString()};
    if (t.IncluiCheques) linhas << t.Cheques;
    linhas << QString() << QStringLiteral("      ") + t.Localidade;
    // Two more blank lines separate the place from the signature line when cheques are listed.
    if (t.IncluiCheques) linhas << QString() << QString();
    linhas << QString(54, u'_');
    if (t.EmitidoPelaEmpresa) linhas << t.Cliente << QStringLiteral("CPF/CNPJ: ") + t.DocumentoMascarado;
    else linhas << t.Empresa;
    return rtl::AnsiUpperCase(linhas.join(u'\n'));
}

// The left joins keep a customer whose municipality, state or district has no match; those parts
// of the address are then empty.
TCliente LeCliente(TDatabase& db, int codCliente)
{
    TCliente c;
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT C.*, M.NOME_MUNICIPIO, E.UF, B.BAIRRO_NOME FROM CLIENTES C "
                                 "LEFT JOIN MUNICIPIOS M ON (M.COD_IBGE = C.COD_IBGE) "
                                 "LEFT JOIN ESTADOS E ON (E.COD_ESTADO = M.COD_ESTADO) "
                                 "LEFT JOIN CAD_BAIRRO B ON (B.BAIRRO_CODIGO = C.BAIRRO_CODIGO) "
                                 "WHERE C.COD_CLIENTE = :pCodCliente"));
    q.ParamByName(QStringLiteral("pCodCliente")).SetValue(codCliente);
    q.Open();
    // The untouched record has an empty Nome but Fisica set to true, so callers must test Nome
    // first.
    if (q.Eof()) return c;
    c.Nome = Campo(q, "NOME_RAZAO");
    c.Fisica = Campo(q, "TIPO_CLIENTE") == QString::fromUtf8("FÍSICA");
    c.Documento = Campo(q, "CPF_CNPJ");
    c.Registro = Campo(q, "RG_IE");
    // The values are assigned by position, so their order must follow the members of TEndereco.
    c.Endereco = {Campo(q, "ENDERECO_RESIDENCIAL"),
                  Campo(q, "NR_RESIDENCIAL"),
                  Campo(q, "REFERENCIA_RESIDENCIAL"),
                  Campo(q, "BAIRRO_NOME"),
                  Campo(q, "BAIRRO_RESIDENCIAL"),
                  Campo(q, "NOME_MUNICIPIO"),
                  Campo(q, "UF")};
    return c;
}

// Reserves nothing: until a row with the number is saved, a second call proposes the same one. A
// maximum of 41 gives 42, a company without receipts gets 1.
int ProximoNumeroPagar(TDatabase& db, int empresa)
{
    return db
        .QueryValue(QStringLiteral("SELECT CAST(COALESCE(MAX(NR_RECIBO), 0) + 1 AS INTEGER) FROM PARCELAS_PAGAR "
                                   "WHERE USUARIO_EXCLUIU IS NULL AND CD_EMPRESA = ?"),
                    {empresa})
        .toInt();
}

// Unlike the payable series, this one has no filter for excluded rows.
int ProximoNumeroReceber(TDatabase& db, int empresa)
{
    return db
        .QueryValue(QStringLiteral(
                        "SELECT CAST(COALESCE(MAX(RECIBO), 0) + 1 AS INTEGER) FROM RECEBER WHERE EMPRESA_RECIBO = ?"),
                    {empresa})
        .toInt();
}

int SorteiaContadorGeral(TDatabase& db)
{
    // The row is locked by the update until the commit: a second station waits and reads the
    // value this one left.
    TTransactionGuard tr(&db, QStringLiteral("contador de recibos"));
    const QVariant v =
        db.QueryValue(QStringLiteral("UPDATE CONFIGURACOES SET QTRECIBONORMAL = COALESCE(QTRECIBONORMAL, 0) + 1 "
                                     "RETURNING QTRECIBONORMAL"));
    tr.Commit();
    return v.isValid() ? v.toInt() : 1;
}

// The order of the tests matters: a company-issued receipt never gets the fiscal title, and the
// counter is not called for it or for a fiscal one.
QString Titulo(bool emitidoPelaEmpresa, bool fiscal, int numero, const std::function<int()>& contador)
{
    if (emitidoPelaEmpresa) return QStringLiteral("RECIBO Nº") + QString::number(numero);
    if (fiscal) return QStringLiteral("RECIBO FISCAL Nº") + QString::number(numero);
    // The negative number is added to the counter: 120 and -1 print 119. Without a callback the
    // counter counts as 0.
    if (numero < 0) return QStringLiteral("RECIBO Nº") + QString::number((contador ? contador() : 0) + numero);
    return QStringLiteral("RECIBO Nº") + QString::number(numero);
}

} // namespace cadReciboRules
