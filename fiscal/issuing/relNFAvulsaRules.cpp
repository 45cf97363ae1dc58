/*
 * Gathers what the paper invoice prints and records the number typed for it. Carrega makes one
 * snapshot from the sale, its customer and the CFOP table; the small text functions then turn that
 * snapshot into strings cut to the width of each box, without touching the database again. Grava
 * runs separately, in one transaction: it checks that no other sale holds the number, swaps this
 * sale's row in NFE_NUMERO_USADO, and updates the sale before it commits.
 */
#include "fiscal/issuing/relNFAvulsaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentFiscal.h"

#include <optional>

namespace NFAvulsa {

namespace {

// Shared by the holder checks, the delete, the insert and the sale update, so that they agree on
// which rows belong to the paper invoice.
constexpr int kModelo = 1;

QString Text(TQuery& q, const char* column) { return q.FieldByName(QString::fromLatin1(column))->AsString(); }

// The statement's one parameter is :p.
void OpenWith(TQuery& q, const QString& sql, const QVariant& value)
{
    // The statement text has to be in place before :p can be looked up in it.
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("p")).SetValue(value);
    q.Open();
}

} // namespace

// The sale comes first because it supplies the keys of the other two queries, the customer code
// and the CFOP. A missing sale returns a TDados with empty texts and no lines, with no error
// raised, so a caller that must tell the cases apart has to check for itself.
TDados Carrega(TDatabase& db, int notaFiscal)
{
    TDados d;
    const std::optional<SaleDocument::TSaleDocument> sale = SaleDocument::Load(db, notaFiscal);
    if (!sale) return d;
    const SaleDocument::THeader& v = sale->Header;
    d.EntradaSaida = v.EntradaSaida;
    d.CodCfop = v.CodCfop;
    d.Observacao = v.Observacao;
    d.BcIcms = v.NotaBcIcms;
    d.VlIcms = v.NotaVlIcms;
    d.BcIcmsSubst = v.NotaBcIcmsSubst;
    d.VlIcmsSubst = v.NotaVlIcmsSubst;
    d.TotalBruto = v.TotalBruto;
    d.VlFrete = v.NotaVlFrete;
    d.VlSeguro = v.NotaVlSeguro;
    d.VlOutrasDesp = v.NotaVlOutrasDesp;
    d.VlIpi = v.NotaVlIpi;
    d.TotalLiquido = v.TotalLiquido;
    const QVariant customer = v.CodCliente;

    TQuery c(&db);
    // LEFT JOINs keep the customer's row when the district or municipality is not registered. The
    // state hangs on the municipality, so a missing municipality also leaves UF empty.
    OpenWith(
        c,
        QStringLiteral("SELECT C.NOME_RAZAO, C.FANTASIA, C.TIPO_CLIENTE, C.CPF_CNPJ, C.RG_IE, C.ENDERECO_RESIDENCIAL, "
                       "C.NR_RESIDENCIAL, C.REFERENCIA_RESIDENCIAL, B.BAIRRO_NOME, C.BAIRRO_RESIDENCIAL, "
                       "C.CEP_RESIDENCIAL, M.NOME_MUNICIPIO, E.UF, C.TELEFONE_RESIDENCIAL, C.CELULAR FROM CLIENTES C "
                       "LEFT JOIN CAD_BAIRRO B ON B.BAIRRO_CODIGO = C.BAIRRO_CODIGO "
                       "LEFT JOIN MUNICIPIOS M ON M.COD_IBGE = C.COD_IBGE "
                       "LEFT JOIN ESTADOS E ON E.COD_ESTADO = M.COD_ESTADO WHERE C.COD_CLIENTE = :p"),
        customer);
    if (!c.IsEmpty()) {
        d.NomeRazao = Text(c, "NOME_RAZAO");
        d.Fantasia = Text(c, "FANTASIA");
        d.TipoCliente = Text(c, "TIPO_CLIENTE");
        d.CpfCnpj = Text(c, "CPF_CNPJ");
        d.RgIe = Text(c, "RG_IE");
        d.Endereco = Text(c, "ENDERECO_RESIDENCIAL");
        d.NrResidencial = Text(c, "NR_RESIDENCIAL");
        d.Referencia = Text(c, "REFERENCIA_RESIDENCIAL");
        d.BairroNome = Text(c, "BAIRRO_NOME");
        d.BairroResidencial = Text(c, "BAIRRO_RESIDENCIAL");
        d.Cep = Text(c, "CEP_RESIDENCIAL");
        d.Municipio = Text(c, "NOME_MUNICIPIO");
        d.Uf = Text(c, "UF");
        d.Telefone = Text(c, "TELEFONE_RESIDENCIAL");
        d.Celular = Text(c, "CELULAR");
    }

    TQuery n(&db);
    // Looked up with the code exactly as the sale stores it; the reduction to digits happens only
    // when Cfop prints it.
    OpenWith(n, QStringLiteral("SELECT NATUREZA_CFOP FROM CFOP WHERE COD_CFOP = :p"), d.CodCfop);
    if (!n.IsEmpty()) d.NaturezaCfop = Text(n, "NATUREZA_CFOP");

    for (const SaleDocument::TLine& l : sale->Lines) {
        TItem item;
        // A line without a product prints no code.
        item.CodProduto = l.CodProduto != 0 ? QString::number(l.CodProduto) : QString();
        item.Servico = l.Servico;
        item.Cst = l.Cst;
        item.Unidade = l.Unidade;
        item.Qtde = l.Qtde;
        item.VlBruto = l.VlBruto;
        d.Itens.push_back(item);
    }
    return d;
}

// Zeros pad up to seven digits and longer numbers are not cut: 123 gives "0000123", 12345678 keeps
// its eight digits.
QString Numero(int numero) { return rtl::FormatFloat(QStringLiteral("0000000"), numero); }

QString Natureza(const TDados& d) { return d.NaturezaCfop.left(24); }

QString Cfop(const TDados& d) { return FuncoesU::OnlyDigits(d.CodCfop); }

// The choice is made before the cut: a NomeRazao of zero or one character gives way to Fantasia,
// and the result is then limited to 46.
QString Cliente(const TDados& d) { return (d.NomeRazao.size() < 2 ? d.Fantasia : d.NomeRazao).left(46); }

QString CpfCnpj(const TDados& d)
{
    // The comparison is exact, accent and capitals included; every other TipoCliente, an empty one
    // too, is formatted as a CNPJ.
    return d.TipoCliente == QStringLiteral("FÍSICA") ? FuncoesU::FormatCpf(d.CpfCnpj) : FuncoesU::FormatCnpj(d.CpfCnpj);
}

// Empty parts bring no comma: "Rua A", "10" and "Fundos" give "Rua A, 10, Fundos", and without the
// number "Rua A, Fundos". The cut is taken from the end, so a long street pushes out the reference
// first and then the number.
QString Endereco(const TDados& d)
{
    QString s = d.Endereco;
    if (!d.NrResidencial.isEmpty()) s += QStringLiteral(", ") + d.NrResidencial;
    if (!d.Referencia.isEmpty()) s += QStringLiteral(", ") + d.Referencia;
    return s.left(34);
}

// The district register's name wins over the text typed in the customer's record.
QString Bairro(const TDados& d) { return (d.BairroNome.isEmpty() ? d.BairroResidencial : d.BairroNome).left(18); }

QString Cep(const TDados& d) { return FuncoesU::OnlyDigits(d.Cep); }

QString Municipio(const TDados& d) { return d.Municipio.left(27); }

QString Telefone(const TDados& d)
{
    // Emptiness is tested after the reduction to digits, so a home phone holding only punctuation,
    // such as "( ) -", still falls back to the mobile.
    const QString home = FuncoesU::OnlyDigits(d.Telefone);
    return home.isEmpty() ? FuncoesU::OnlyDigits(d.Celular) : home;
}

QString Valor(const rtl::Currency& v) { return rtl::FormatCurr(QStringLiteral("########0.00"), v); }

QString Quantidade(double q) { return rtl::FormatFloat(QStringLiteral("#########0.000"), q); }

QString Unitario(const TItem& item)
{
    // A line without quantity has no unit price to show.
    if (item.Qtde == 0) return Valor(rtl::Currency());
    // The price is derived from the gross value and not read from the sale: 10.00 for a quantity
    // of 3 shows 3.33, so the printed price times the quantity may differ from the printed total
    // by cents.
    return rtl::FormatFloat(QStringLiteral("########0.00"), item.VlBruto.ToDouble() / item.Qtde);
}

QString Descricao(const TItem& item) { return item.Servico.left(29); }

QString Data(const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy")); }

QString Hora(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// Refusals come back in Mensagem with Ok false, while database errors other than a duplicate
// number leave as exceptions. The order matters: check the other holders, free this sale's old
// number, take the new one, update the sale, commit.
TGravacao Grava(TDatabase& db, int notaFiscal, int empresa, int serie, int numero, const QDateTime& emissao)
{
    TGravacao r;
    // Refused before the transaction is opened, so zero and negative numbers cost no database
    // work.
    if (numero <= 0) {
        r.Mensagem = QStringLiteral("Informe o número da nota fiscal.");
        return r;
    }
    TTransactionGuard guard(&db, QStringLiteral("paper invoice of the sale"));
    // Held in the table, or by a sale printed before the table kept model 1.
    QVariant holder = db.QueryValue(QStringLiteral("SELECT NOTA_FISCAL FROM NFE_NUMERO_USADO WHERE COD_EMPRESA = ? AND "
                                                   "MODELO = ? AND SERIE = ? AND NUMERO = ? AND NOTA_FISCAL <> ?"),
                                    {empresa, kModelo, serie, numero, notaFiscal});
    // Only asked when the table shows no holder. It counts an issued sale with this number that
    // has no model 1 row in the table; a sale that has such a row was already judged by the first
    // query.
    if (!holder.isValid() || holder.isNull())
        holder =
            db.QueryValue(QStringLiteral("SELECT FIRST 1 V.NOTA_FISCAL FROM VENDA V WHERE V.MODELO = ? AND "
                                         "V.NF_EMISSOR = ? AND V.NOTA_FISCAL <> ? AND V.STATUS_NOTA = 'EMITIDA' AND "
                                         "NOT EXISTS (SELECT 1 FROM NFE_NUMERO_USADO U WHERE U.MODELO = ? AND "
                                         "U.NOTA_FISCAL = V.NOTA_FISCAL)"),
                          {kModelo, numero, notaFiscal, kModelo});
    if (holder.isValid() && !holder.isNull()) {
        r.Mensagem = QStringLiteral("O número %1 da nota fiscal já pertence à venda %2. Informe outro número.")
                         .arg(numero)
                         .arg(holder.toInt());
        return r;
    }
    // Frees whatever this sale held, in any series. Printing sale 50 again with number 120 then
    // does not collide with its own row, and changing it to 121 releases 120.
    db.ExecSQL(QStringLiteral("DELETE FROM NFE_NUMERO_USADO WHERE MODELO = ? AND NOTA_FISCAL = ?"),
               {kModelo, notaFiscal});
    try {
        // MOMENTO records when the number was taken, by this computer's clock, and not the issue
        // date given in emissao.
        db.ExecSQL(
            QStringLiteral("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NOTA_FISCAL, MOMENTO) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {empresa, kModelo, serie, numero, notaFiscal, QDateTime::currentDateTime()});
    } catch (const EFirebirdError& e) {
        // Another station took it between the check and the insert.
        if (!e.IsUniqueViolation()) throw;
        r.Mensagem =
            QStringLiteral("O número %1 da nota fiscal acabou de ser usado por outra venda. Informe outro número.")
                .arg(numero);
        return r;
    }
    SaleDocumentFiscal::StoreTypedNumber(db, notaFiscal, kModelo, numero, emissao);
    // The refusals above return without reaching this commit, so the delete and the insert take
    // effect together with the sale's update or not at all.
    guard.Commit();
    r.Ok = true;
    return r;
}

} // namespace NFAvulsa
