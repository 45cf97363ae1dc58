/*
 * Issues boletos for receivable instalments, re-issues and releases them, records manually
 * numbered ones and finds their files for reprinting. A run loads the account with LoadAccount and
 * hands it to Gerar, which checks the payers, sets the issuer, splits the rows into groups and
 * writes each group in its own transaction. Inside a group the account is locked first, then the
 * instalments, and WriteBoleto fills one title, its CAD_BOLETO row and the charge columns in
 * RECEBER. The title component passed in is shared state, emptied at the start of each group, so
 * the callback after the commit finds that group's titles in it. Desfazer goes the other way and
 * uses LiberarBoleto to unlink the instalments.
 */
#include "finance/receivables/BoletoGrava.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/BoletoRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <memory>

using CaixaRules::Money;
using CaixaRules::TextOrNull;
using CaixaRules::When;
using rtl::Currency;
using rtl::TDateTime;

namespace BoletoGrava {

namespace {

// One row of a query with its values by column name; empty when the query found none.
class TLida {
public:
    // The query runs in the constructor and the cursor stands on the first row afterwards. Values
    // bind by position to names: a list of three fills :p0, :p1 and :p2, so the SQL must use
    // exactly those names.
    TLida(TDatabase& db, const QString& sql, const QVariantList& params = {}) : q_(new TQuery(&db))
    {
        q_->SQL.Add(sql);
        for (int i = 0; i < params.size(); ++i) q_->ParamByName(QStringLiteral("p%1").arg(i)).SetValue(params[i]);
        q_->Open();
    }
    bool Vazia() const { return q_->IsEmpty(); }
    bool Eof() const { return q_->Eof(); }
    void Next() { q_->Next(); }
    // The readers below go through this test, so a null column reads as an empty string, zero or a
    // zero date. A caller for whom null and zero differ has to use Null or Opt.
    bool Null(const char* n) const { return q_->FieldByName(QLatin1String(n))->IsNull(); }
    QString S(const char* n) const { return Null(n) ? QString() : q_->FieldByName(QLatin1String(n))->AsString(); }
    int I(const char* n) const { return Null(n) ? 0 : q_->FieldByName(QLatin1String(n))->AsInteger(); }
    qint64 L(const char* n) const { return Null(n) ? 0 : q_->FieldByName(QLatin1String(n))->AsLargeInt(); }
    double F(const char* n) const { return Null(n) ? 0 : q_->FieldByName(QLatin1String(n))->AsFloat(); }
    Currency C(const char* n) const { return Null(n) ? Currency() : q_->FieldByName(QLatin1String(n))->AsCurrency(); }
    TDateTime D(const char* n) const { return Null(n) ? 0 : q_->FieldByName(QLatin1String(n))->AsDateTime(); }
    // Keeps "not filled in" apart from 0, which matters for the day counts of the account: a
    // protest of 0 days is still a protest.
    std::optional<int> Opt(const char* n) const { return Null(n) ? std::nullopt : std::optional<int>(I(n)); }

private:
    std::unique_ptr<TQuery> q_;
};

// An instalment read again under a lock, with its customer.
struct TParcela {
    int RecCodigo = 0, CodCliente = 0, BoletoCodigo = 0, Parcela = 0, NrOs = 0, NotaFiscal = 0, CodVendaItem = 0;
    QString Nf, Status, Descricao, NotaFiscalTexto;
    TDateTime DtVencimento = 0, DtVencCobranca = 0;
    Currency VlParcela, VlJuros, VlRecBoleto;
    // Taken from the listing's row, as is NrVenda below; neither is read again under the lock.
    Currency VlDivida;
    QString NrVenda;
};

struct TCliente {
    QString Nome, CpfCnpj, Celular, Telefone, Endereco, Numero, Referencia, Bairro, Cidade, UF, Cep, Email;
    QString Contrato, TamanhoCombinado;
    Currency VlMensal;
    int MaxTroca = 0;
};

// A customer that does not exist gives an empty record, not an error. Gerar then passes its empty
// document to the payer check before anything is written.
TCliente LoadCustomer(TDatabase& db, int codCliente)
{
    TLida r(db,
            QStringLiteral(
                "SELECT c.NOME_RAZAO, c.CPF_CNPJ, c.CELULAR, c.TELEFONE_RESIDENCIAL, c.ENDERECO_RESIDENCIAL, "
                "c.NR_RESIDENCIAL, c.REFERENCIA_RESIDENCIAL, c.BAIRRO_RESIDENCIAL, b.BAIRRO_NOME, m.NOME_MUNICIPIO, "
                "COALESCE(e.UF, c.UF_RESIDENCIAL) AS UF, c.CEP_RESIDENCIAL, c.EMAIL, c.CLI_NRCONTRATO, "
                "c.CLI_VLMENSAL, c.CLI_TAMCOMBINADO, c.CLI_MAXTROCA FROM CLIENTES c "
                "LEFT JOIN CAD_BAIRRO b ON b.BAIRRO_CODIGO = c.BAIRRO_CODIGO "
                "LEFT JOIN MUNICIPIOS m ON m.COD_IBGE = c.COD_IBGE "
                "LEFT JOIN ESTADOS e ON e.COD_ESTADO = m.COD_ESTADO WHERE c.COD_CLIENTE = :p0"),
            {codCliente});
    TCliente c;
    if (r.Vazia()) return c;
    c.Nome = r.S("NOME_RAZAO");
    c.CpfCnpj = r.S("CPF_CNPJ");
    c.Celular = r.S("CELULAR");
    c.Telefone = r.S("TELEFONE_RESIDENCIAL");
    c.Endereco = r.S("ENDERECO_RESIDENCIAL");
    c.Numero = r.S("NR_RESIDENCIAL");
    c.Referencia = r.S("REFERENCIA_RESIDENCIAL");
    // The registered neighbourhood wins; the one typed in the customer's address serves when the
    // link is missing or its name is blank.
    c.Bairro = r.S("BAIRRO_NOME").trimmed().isEmpty() ? r.S("BAIRRO_RESIDENCIAL") : r.S("BAIRRO_NOME");
    c.Cidade = r.S("NOME_MUNICIPIO");
    c.UF = FuncoesU::StateAbbreviation(r.S("UF"));
    c.Cep = FuncoesU::OnlyDigits(r.S("CEP_RESIDENCIAL"));
    c.Email = r.S("EMAIL");
    c.Contrato = r.S("CLI_NRCONTRATO");
    c.VlMensal = r.C("CLI_VLMENSAL");
    c.TamanhoCombinado = r.S("CLI_TAMCOMBINADO");
    c.MaxTroca = r.I("CLI_MAXTROCA");
    return c;
}

// Reads the instalment again, holding it until the group commits; one that another station holds,
// or that reads otherwise than the listing showed it, was changed since.
TParcela LockInstalment(TDatabase& db, const TLinha& seen)
{
    std::unique_ptr<TLida> r;
    try {
        r = std::make_unique<TLida>(
            db,
            QStringLiteral(
                "SELECT REC_CODIGO, COD_CLIENTE, BOLETO_CODIGO, PARCELA, NR_OS, NOTA_FISCAL, COD_VENDAITEM, NF, "
                "STATUS, DESCRICAO, DT_VENCIMENTO, DT_VENC_COBRANCA, VL_PARCELA, VL_JUROS, VL_REC_BOLETO, "
                "BO_RECEBIDA, USUARIO_EXCLUIU FROM RECEBER WHERE REC_CODIGO = :p0 WITH LOCK"),
            QVariantList{seen.RecCodigo});
    } catch (const EFirebirdError& e) {
        // Another station holding or having changed the row shows up as an update conflict, which
        // the user sees as the "changed since" message; other database errors go on unchanged.
        if (e.IsUpdateConflict()) throw rtl::Exception(BoletoRules::StaleMessage());
        throw;
    }
    if (r->Vazia()) throw rtl::Exception(BoletoRules::StaleMessage());
    TParcela p;
    p.RecCodigo = seen.RecCodigo;
    p.CodCliente = r->I("COD_CLIENTE");
    p.BoletoCodigo = r->I("BOLETO_CODIGO");
    const bool baixada = r->S("BO_RECEBIDA") == QLatin1String("S");
    const bool excluida = !r->Null("USUARIO_EXCLUIU");
    // A settled or deleted instalment is refused even when the listing already showed it so. The
    // comparisons with the listing catch the rest: a row shown as settled that is open again, or
    // one that gained, lost or changed its boleto in the meantime.
    if (baixada || excluida || baixada != seen.Baixada || excluida != seen.Excluida ||
        p.BoletoCodigo != seen.BoletoCodigo)
        throw rtl::Exception(BoletoRules::StaleMessage());
    p.Parcela = r->I("PARCELA");
    p.NrOs = r->I("NR_OS");
    p.NotaFiscal = r->I("NOTA_FISCAL");
    p.NotaFiscalTexto = r->S("NOTA_FISCAL");
    p.CodVendaItem = r->I("COD_VENDAITEM");
    p.Nf = r->S("NF");
    p.Status = r->S("STATUS");
    p.Descricao = r->S("DESCRICAO");
    p.DtVencimento = r->D("DT_VENCIMENTO");
    p.DtVencCobranca = r->D("DT_VENC_COBRANCA");
    p.VlParcela = r->C("VL_PARCELA");
    p.VlJuros = r->C("VL_JUROS");
    p.VlRecBoleto = r->C("VL_REC_BOLETO");
    p.VlDivida = seen.VlDivida;
    p.NrVenda = seen.NrVenda;
    return p;
}

// Holds the account until the group commits, so that one station at a time takes its numbers.
// A holder that commits while this station waits surfaces as a conflict: the account is then
// read again, now free.
void LockAccount(TDatabase& db, int codConta)
{
    // Three attempts at most: conflicts at 0 and 1 go round again, the one at 2 is thrown to the
    // caller. An error of another kind is thrown at once.
    for (int tentativa = 0;; ++tentativa) {
        try {
            db.QueryValue(
                QStringLiteral("SELECT COD_CONTAS_EMPRESA FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = ? WITH LOCK"),
                {codConta});
            return;
        } catch (const EFirebirdError& e) {
            if (!e.IsUpdateConflict() || tentativa >= 2) throw;
        }
    }
}

// The largest instalment number of the instalment's plan: by service order, sale, then NF.
int TotalParcelas(TDatabase& db, const TParcela& p)
{
    // Stays null when the instalment has no service order, sale or NF to search by, and the plan
    // then counts as a single instalment.
    QVariant v;
    if (p.Status == QLatin1String("OS") && p.NrOs > 0)
        v = db.QueryValue(QStringLiteral("SELECT MAX(PARCELA) FROM RECEBER WHERE NR_OS = ? AND STATUS = 'OS'"),
                          {p.NrOs});
    else if (p.NotaFiscal > 0)
        v = db.QueryValue(QStringLiteral("SELECT MAX(PARCELA) FROM RECEBER WHERE NOTA_FISCAL = ?"), {p.NotaFiscal});
    else if (!p.Nf.trimmed().isEmpty())
        v = db.QueryValue(QStringLiteral("SELECT MAX(PARCELA) FROM RECEBER WHERE NF = ?"), {p.Nf});
    // The result is never below 1, so a missing plan or a highest number of 0 still prints as one
    // instalment in total.
    return v.isNull() || v.toInt() < 1 ? 1 : v.toInt();
}

// The document number printed on the title: the sale number when the environment asks for it, else
// the issuer's invoice number of the sale, else the instalment's NF. A sale without a row or with
// NF_EMISSOR null or 0 reads as 0 and falls through to the NF.
QString DocumentNumber(TDatabase& db, const TParcela& p, const TAmbiente& amb)
{
    if (amb.VendaBoleto) return p.NrVenda;
    if (p.NotaFiscal > 0) {
        const int emissor =
            db.QueryValue(QStringLiteral("SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL = ?"), {p.NotaFiscal}).toInt();
        if (emissor > 0) return QString::number(emissor);
    }
    return p.Nf;
}

// Builds the full message, which WriteBoleto keeps in the row and also passes through TitleMessage
// for the title. The rental details are gathered for two lines of business only; the others get
// the common fields.
QString Message(TDatabase& db, const TParcela& p, const TCliente& c, const TOpcoes& o, const TAmbiente& amb)
{
    BoletoRules::TMensagem m;
    m.Ramo = amb.Ramo;
    m.Nf = p.Nf;
    m.Descricao = p.Descricao;
    m.TemNotaFiscal = p.NotaFiscal > 0;
    m.VlParcela = p.VlParcela;
    m.VlJuros = p.VlJuros;
    m.CobrarJuros = o.CobrarJuros;
    m.Obs = o.Obs;
    const bool locacao = amb.Ramo == QString::fromUtf8("CAÇAMBAS") || amb.Ramo == QString::fromUtf8("LOCAÇÕES");
    // A monthly customer's message lists the rentals begun in the month the instalment falls due.
    // A due date of 10 March 2024 gives :p1 = 2024 and :p2 = 3, so the customer's items flagged
    // MENSALISTA with INICIO in that March appear, one line each.
    if (locacao && p.Descricao == QLatin1String("MENSALISTA")) {
        m.Contrato = c.Contrato;
        m.VlMensal = c.VlMensal;
        m.TamanhoCombinado = c.TamanhoCombinado;
        m.MaxTroca = c.MaxTroca;
        int ano = 0, mes = 0, dia = 0;
        rtl::DecodeDate(p.DtVencimento, ano, mes, dia);
        TLida l(db,
                QStringLiteral(
                    "SELECT i.VENDAITEM_OS, i.VENDAITEM_TAMANHO FROM VENDAITEM i JOIN VENDA v ON v.NOTA_FISCAL = "
                    "i.NOTA_FISCAL WHERE v.COD_CLIENTE = :p0 AND i.MENSALISTA = 'S' AND EXTRACT(YEAR FROM i.INICIO) "
                    "= :p1 AND EXTRACT(MONTH FROM i.INICIO) = :p2 ORDER BY i.VENDAITEM_OS"),
                {p.CodCliente, ano, mes});
        for (; !l.Eof(); l.Next())
            m.LinhasMensalista << l.S("VENDAITEM_OS") + QStringLiteral(" - ") + l.S("VENDAITEM_TAMANHO");
    } else if (locacao && p.NotaFiscal > 0) {
        TLida l(db,
                QStringLiteral("SELECT VENDAITEM_OS, VENDAITEM_TAMANHO FROM VENDAITEM WHERE NOTA_FISCAL = :p0 AND "
                               "COD_VENDAITEM = :p1"),
                {p.NotaFiscal, p.CodVendaItem});
        if (!l.Vazia()) {
            m.Os = l.S("VENDAITEM_OS");
            m.Tamanho = l.S("VENDAITEM_TAMANHO");
        }
    }
    return BoletoRules::StoredMessage(m);
}

// One boleto of the run: its title in the component and its CAD_BOLETO row.
struct TEmissao {
    // In a joined boleto the customer, due date, document number and instalment number all come
    // from this one; the others only receive the charge columns.
    TParcela Primeira;     // the instalment whose data the title carries
    QList<TParcela> Todas; // every instalment it charges
    Currency Valor;
    // Says that Valor holds the title's amount as it stands. When false, Valor is not read and the
    // amount is worked out from the instalment.
    bool ValorDoDialogo = false;
};

// The number as CAD_BOLETO stores it: digits only, as an integer, so separators and leading zeros
// are lost. For example "00123-4" is stored as 1234.
qint64 StoredNossoNumero(const rvd::TRvdTitulo& t) { return FuncoesU::OnlyDigits(t.NossoNumero()).toLongLong(); }

// Writes one boleto: the title, the row (new or the existing one, which keeps its key and
// number), and the charge columns of its instalments. Returns its key.
int WriteBoleto(TDatabase& db, rvd::TRvdBoleto& boleto, const TConta& conta, const TEmissao& e, const TOpcoes& o,
                const TAmbiente& amb, std::optional<qint64> primeiroNumero, const QString& pdf)
{
    // Expects the caller to hold the account and the instalments under lock in an open
    // transaction, because it takes the next number and writes several tables without committing.
    const TParcela& p = e.Primeira;
    const TCliente c = LoadCustomer(db, p.CodCliente);
    rvd::TRvdTitulo* t = boleto.NewTitulo();
    // The date comes from the run's own clock value and not from the system, so the boletos of one
    // run carry the same date even if it passes midnight.
    const TDateTime hoje = rtl::DateOf(amb.Agora);
    // This one due date feeds the title, the interest, protest and discount dates, the CAD_BOLETO
    // row and DT_VENC_COBRANCA of the instalments, which keeps them in agreement.
    const TDateTime venc =
        BoletoRules::DueDate(o.VencimentoDaParcela, hoje, p.DtVencimento, conta.DiasVenc, o.Vencimento);
    t->SetVencimento(venc);
    t->DataDocumento = hoje;
    t->NumeroDocumento = DocumentNumber(db, p, amb);
    t->EspecieDoc = conta.Especie;
    t->Aceite = 1;
    t->DataProcessamento = amb.Agora;
    t->SetCarteira(conta.Carteira);
    t->TotalParcelas = TotalParcelas(db, p);
    t->Parcela = p.Parcela;
    // Must come before the interest, the discount and the barcode, as these read the value back
    // from the title.
    t->SetValorDocumento(e.ValorDoDialogo ? e.Valor
                                          : BoletoRules::DocumentValue(o.CobrarJuros, o.VencimentoDaParcela,
                                                                       p.VlRecBoleto, p.VlDivida, o.Valor));
    // The payer's name alone: the bank registers it as the payer, and the boleto and the
    // remittance carry it in the name field (a telephone after it became part of the name).
    t->Sacado.NomeSacado = c.Nome;
    t->Sacado.CNPJCPF = FuncoesU::OnlyDigits(c.CpfCnpj);
    t->Sacado.Pessoa = BoletoRules::PessoaOf(c.CpfCnpj);
    t->Sacado.Logradouro = c.Endereco;
    // A reference is joined to the house number, since the title is given no field of its own for
    // it: "120" and "Fundos" become "120 Fundos".
    t->Sacado.Numero = c.Referencia.trimmed().isEmpty() ? c.Numero : c.Numero + QLatin1Char(' ') + c.Referencia;
    t->Sacado.Bairro = c.Bairro;
    t->Sacado.Cidade = c.Cidade;
    t->Sacado.UF = c.UF;
    t->Sacado.CEP = c.Cep;
    t->LocalPagamento = conta.LocalPagamento;
    // The monthly rate is read from JUROS for each boleto. With no row or a null rate it reads as
    // 0, and the title carries neither daily interest nor its date.
    const double pcMes = db.QueryValue(QStringLiteral("SELECT FIRST 1 PC_MES FROM JUROS")).toDouble();
    if (pcMes > 0) {
        t->ValorMoraJuros = BoletoRules::InterestPerDay(pcMes, t->ValorDocumento());
        t->DataMoraJuros = venc;
    }
    // Tests that a number of days was entered, not that it is above zero. With a due date of 10
    // March, 5 days give 15 March, and 0 gives 10 March itself; an empty field leaves the title
    // without protest.
    if (conta.DiasProtesto) {
        t->DataProtesto = rtl::IncDay(venc, *conta.DiasProtesto);
        t->DiasDeProtesto = *conta.DiasProtesto;
        t->TipoDiasProtesto = 0;
    }
    if (conta.Multa > 0) t->PercentualMulta = conta.Multa;
    // The discount holds up to the due date and is taken from the title's value: a title of 200.00
    // gets 20.00.
    if (o.Desconto10) {
        t->DataDesconto = venc;
        t->TipoDesconto = 1;
        t->ValorDesconto = BoletoRules::TenPercent(t->ValorDocumento());
    }
    const QString mensagem = Message(db, p, c, o, amb);
    t->Mensagem = BoletoRules::TitleMessage(amb.Ramo, mensagem);

    // The row: the existing one keeps its key and number; a new one takes the account's next.
    int codigo = p.BoletoCodigo;
    // Stays false for a new boleto, so issuing one without the 10 % leaves a discount already on
    // the instalment alone.
    bool descontoAnterior = false;
    if (codigo > 0) {
        TLida b(db,
                QStringLiteral("SELECT BOLETO_NOSSONUMERO, BOLETO_DESCONTO FROM CAD_BOLETO WHERE BOLETO_CODIGO = :p0"),
                {codigo});
        // The instalment still points to a boleto whose row is gone; going on would print a title
        // without its stored number.
        if (b.Vazia()) throw rtl::Exception(BoletoRules::StaleMessage());
        descontoAnterior = b.I("BOLETO_DESCONTO") == 1;
        if (BoletoRules::IsSicredi(conta.Banco)) t->SetCodigoGeracao(QStringLiteral("2"));
        t->SetNossoNumero(QString::number(b.L("BOLETO_NOSSONUMERO")));
    } else {
        const bool sicredi = BoletoRules::IsSicredi(conta.Banco);
        qint64 base;
        // NewNossoNumero is given the number before the wanted one, hence the minus one: a first
        // number of 500 is passed as 499.
        if (primeiroNumero) {
            base = *primeiroNumero - 1;
        } else {
            // Reading the highest number is sound only under LockAccount, otherwise two stations
            // could read the same one. Inserts of the same transaction count too, so the second
            // boleto of a group follows the first.
            base = db.QueryValue(
                         QStringLiteral("SELECT MAX(BOLETO_NOSSONUMERO) FROM CAD_BOLETO WHERE COD_CONTAS_EMPRESA = ? "
                                        "AND COD_EMPRESA = ?"),
                         {conta.Codigo, conta.Empresa})
                       .toLongLong();
            // An account that has no boleto yet gives null, read as 0, and starts from the number
            // kept in its own record.
            if (base <= 0) base = conta.NossoNumeroInicial;
        }
        if (sicredi) t->SetCodigoGeracao(QStringLiteral("2"));
        t->SetNossoNumero(BoletoRules::NewNossoNumero(base, sicredi, t->DataDocumento));
        // Firebird generators do not take part in transactions, so a group that fails leaves a gap
        // in the keys but never gives a key out twice.
        codigo = int(db.GenId(QStringLiteral("GEN_BOLETO_ID")));
        try {
            // Only the key, the links and the number go in here, which claims the number at once.
            // The UPDATE further down fills in the rest for new and existing rows alike.
            db.ExecSQL(
                QStringLiteral("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, REC_CODIGO, COD_CONTAS_EMPRESA, COD_EMPRESA, "
                               "BOLETO_NOSSONUMERO) VALUES (?, ?, ?, ?, ?)"),
                {codigo, p.RecCodigo, conta.Codigo, conta.Empresa, StoredNossoNumero(*t)});
        } catch (const EFirebirdError& err) {
            // Reached when the number is taken despite the lock, for instance a first number
            // chosen by the user that another boleto received after Gerar checked it.
            if (err.IsUniqueViolation()) throw rtl::Exception(BoletoRules::NumberUsedMessage());
            throw;
        }
    }
    // Built only now because the barcode is made from the finished title, and the typed line is
    // made from the barcode.
    const QString barcode = boleto.Banco().BuildBarcode(*t);
    const QString linha = FuncoesU::OnlyDigits(boleto.Banco().BuildDigitableLine(barcode));
    const qint64 nrBoleto = BoletoRules::PrintedNumber(boleto.Banco().FormatNossoNumeroField(*t));
    // The values follow the order of the columns, so a column added in one list needs its value at
    // the same place in the other. The document number keeps its last nine digits so that it fits
    // an int: 1234567890123 is stored as 567890123. Texts are cut to the lengths given here, while
    // the title keeps them whole.
    db.ExecSQL(
        QStringLiteral("UPDATE CAD_BOLETO SET BOLETO_DESCONTO = ?, BOLETO_VENCIMENTO = ?, BOLETO_DTDOCUMENTO = ?, "
                       "BOLETO_DTPROCESSAMENTO = ?, BOLETO_DTPROTESTO = ?, BOLETO_NRDOC = ?, BOLETO_TOTALPARCELAS = ?, "
                       "BOLETO_PARCELA = ?, BOLETO_CARTEIRA = ?, BOLETO_VLDOCUMENTO = ?, BOLETO_NOMESACADO = ?, "
                       "BOLETO_CNPJCPF = ?, BOLETO_LOGRADOURO = ?, BOLETO_NUMERO = ?, BOLETO_BAIRRO = ?, "
                       "BOLETO_CIDADE = ?, BOLETO_UF = ?, BOLETO_CEP = ?, BOLETO_LOGALPAGAMENTO = ?, "
                       "BOLETO_VLMORAJUROS = ?, BOLETO_PERCENTUALMULTA = ?, BOLETO_MENSAGEM = ?, BOLETO_CAMINHO = ?, "
                       "BOLETO_LINHADIGITAVEL = ?, REC_CODIGO = ? WHERE BOLETO_CODIGO = ?"),
        {o.Desconto10 ? QVariant(1) : QVariant(),
         When(venc),
         When(hoje),
         When(amb.Agora),
         t->DataProtesto > 0 ? When(t->DataProtesto) : QVariant(),
         FuncoesU::OnlyDigits(t->NumeroDocumento).isEmpty()
             ? QVariant()
             : QVariant(FuncoesU::OnlyDigits(t->NumeroDocumento).right(9).toInt()),
         t->TotalParcelas,
         t->Parcela,
         TextOrNull(t->Carteira()),
         Money(t->ValorDocumento()),
         t->Sacado.NomeSacado.left(60),
         TextOrNull(t->Sacado.CNPJCPF),
         t->Sacado.Logradouro.left(60),
         t->Sacado.Numero.left(60),
         t->Sacado.Bairro.left(60),
         t->Sacado.Cidade.left(60),
         t->Sacado.UF.left(2),
         TextOrNull(t->Sacado.CEP),
         TextOrNull(t->LocalPagamento),
         Money(t->ValorMoraJuros),
         t->PercentualMulta,
         mensagem.left(5000),
         pdf,
         linha,
         p.RecCodigo,
         codigo});

    const QString cobranca = BoletoRules::ChargeText(conta.Banco);
    for (const TParcela& x : e.Todas) {
        // The 10 % discount is the boleto's; without it only a discount an earlier 10 % boleto
        // gave is taken back.
        QVariant desconto;
        // Each instalment gets ten per cent of its own value: two joined ones of 100.00 and 50.00
        // receive 10.00 and 5.00. When neither branch applies the value stays null, and
        // VL_DESCONTO is left as it is.
        if (o.Desconto10) desconto = Money(BoletoRules::TenPercent(x.VlParcela));
        else if (descontoAnterior) desconto = 0;
        MoneyRows::TColumns set;
        set.SetIfNull("DT_COBRANCA", When(amb.Agora));
        set.Set("DT_VENC_COBRANCA", When(venc)).Set("REC_COBRANCA", cobranca.left(60));
        set.SetUnlessNull("VL_DESCONTO", desconto);
        set.SetIfNull("BOLETO_CODIGO", codigo);
        // Numbered once: a row that has its boleto keeps the number and the account.
        set.SetWhileNull("REC_NRBOLETO", "BOLETO_CODIGO", nrBoleto);
        set.SetWhileNull("COD_CONTA_BOLETO", "BOLETO_CODIGO", conta.Codigo);
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, x.RecCodigo}, set);
        // Called inside the transaction, so what it records through the same connection belongs to
        // this group's commit.
        if (amb.ParcelaGravada) amb.ParcelaGravada(x.RecCodigo);
    }
    return codigo;
}

} // namespace

QString TipoText(TTipo t)
{
    switch (t) {
    case TTipo::Carne: return QString::fromUtf8("CARNÊ");
    case TTipo::PadraoComRecibo: return QString::fromUtf8("PADRÃO C/ RECIBO");
    case TTipo::PadraoSemRecibo: return QString::fromUtf8("PADRÃO S/ RECIBO");
    }
    return {};
}

// Lists only accounts with a boleto bank filled in, by bank name and then by key. The left join
// keeps an account whose bank is not registered.
QList<int> BoletoAccounts(TDatabase& db)
{
    QList<int> out;
    TLida r(db,
            QStringLiteral("SELECT ce.COD_CONTAS_EMPRESA FROM CONTAS_EMPRESAS ce LEFT JOIN BANCOS b ON b.COD_BANCO = "
                           "ce.COD_BANCO WHERE TRIM(COALESCE(ce.BOLETO_BANCO, '')) <> '' ORDER BY b.BANCO, 1"));
    for (; !r.Eof(); r.Next()) out << r.I("COD_CONTAS_EMPRESA");
    return out;
}

// A key without a row ends in the request to inform the account, so callers never receive an empty
// account.
TConta LoadAccount(TDatabase& db, int codContasEmpresa)
{
    TLida r(db,
            QStringLiteral(
                "SELECT ce.*, m.NOME_MUNICIPIO, e.UF FROM CONTAS_EMPRESAS ce LEFT JOIN MUNICIPIOS m ON m.COD_IBGE = "
                "ce.COD_IBGE LEFT JOIN ESTADOS e ON e.COD_ESTADO = m.COD_ESTADO WHERE ce.COD_CONTAS_EMPRESA = :p0"),
            {codContasEmpresa});
    if (r.Vazia()) throw rtl::Exception(QString::fromUtf8("Favor informar a conta bancária!"));
    TConta c;
    c.Codigo = codContasEmpresa;
    c.Empresa = r.I("COD_EMPRESA");
    c.Banco = r.S("BOLETO_BANCO");
    c.Titular = r.S("TITULAR");
    c.CpfCnpj = r.S("CPF_CNPJ");
    c.Endereco = r.S("ENDERECO");
    c.Numero = r.S("NUMERO");
    c.Bairro = r.S("BAIRRO");
    c.Cidade = r.S("NOME_MUNICIPIO");
    c.UF = r.S("UF");
    c.Cep = r.S("CEP");
    c.CodCedente = r.S("BOLETO_CODCEDENTE");
    c.Convenio = r.S("BOLETO_CONVENIO");
    c.Modalidade = r.S("BOLETO_MODALIDADE");
    c.CodTransmissao = r.S("BOLETO_CODTRANSMISSAO");
    c.Agencia = r.S("AGENCIA");
    c.AgenciaDigito = r.S("DIGITO");
    c.Conta = r.S("CONTA");
    c.ContaDigito = r.S("DIGITO2");
    c.Carteira = r.S("BOLETO_CARTEIRA");
    c.Especie = r.S("BOLETO_ESPECIE");
    c.LocalPagamento = r.S("BOLETO_LOGALPAGAMENTO");
    c.Obs = r.S("OBS_BOLETO");
    // The two day counts are optional so that an empty field is not mistaken for 0 days.
    c.DiasVenc = r.Opt("BOLETO_DIASVENC");
    c.DiasProtesto = r.Opt("BOLETO_DIASPROTESTO");
    c.Multa = r.F("BOLETO_MULTA");
    c.NossoNumeroInicial = r.L("BOLETO_NOSSONUMERO");
    return c;
}

void SetIssuer(rvd::TRvdBoleto& boleto, const TConta& conta)
{
    const std::optional<rvd::TRvdTipoCobranca> tipo = BoletoRules::LayoutOfBank(conta.Banco);
    // Refuses an unknown bank before the component is touched, so the issuer is not left half
    // filled.
    if (!tipo) throw rtl::Exception(BoletoRules::UnknownBankMessage());
    boleto.Banco().SetTipoCobranca(*tipo);
    // Caixa's customer-service lines, as the installation words them.
    if (*tipo == rvd::cobCaixaEconomica)
        boleto.Banco().OrientacoesBanco() =
            QStringList{FuncoesU::MiravSetting(QStringLiteral("BoletoCaixaAtendimento"))};
    rvd::TRvdCedente& c = boleto.Cedente();
    const QString doc = FuncoesU::OnlyDigits(conta.CpfCnpj);
    c.Nome = conta.Titular;
    // Eleven digits are a CPF and make the issuer a person; every other length, even an empty
    // document, counts as a company.
    c.SetTipoInscricao(doc.size() == 11 ? rvd::pFisica : rvd::pJuridica);
    c.SetCNPJCPF(doc);
    c.NumeroRes = conta.Numero;
    c.Logradouro = conta.Endereco;
    c.Bairro = conta.Bairro;
    c.Cidade = conta.Cidade;
    c.CEP = conta.Cep;
    c.UF = conta.UF;
    c.CodigoCedente = conta.CodCedente;
    c.Convenio = conta.Convenio;
    c.Modalidade = conta.Modalidade;
    c.SetAgencia(conta.Agencia);
    c.AgenciaDigito = conta.AgenciaDigito;
    c.SetConta(conta.Conta);
    c.ContaDigito = conta.ContaDigito;
    // A blank code leaves the component's present value in place instead of overwriting it.
    if (!conta.CodTransmissao.trimmed().isEmpty()) c.CodigoTransmissao = conta.CodTransmissao;
}

// Throws on the first refusal or failure. Groups already closed stay committed, because each has
// its own transaction; only the one in progress is lost.
void Gerar(TDatabase& db, rvd::TRvdBoleto& boleto, const TConta& conta, const QList<TLinha>& linhas, const TOpcoes& o,
           const TAmbiente& amb, const std::function<void(const TGrupo&)>& aoFecharGrupo)
{
    if (linhas.isEmpty()) return;
    // Refusals before anything is written.
    QHash<int, TCliente> clientes;
    // Runs parallel to linhas: entry i is the customer of row i, and both the grouping and the
    // group's name and e-mail rely on that.
    QList<int> clienteDe;
    for (const TLinha& l : linhas) {
        const int cod =
            db.QueryValue(QStringLiteral("SELECT COD_CLIENTE FROM RECEBER WHERE REC_CODIGO = ?"), {l.RecCodigo})
                .toInt();
        // Loaded once per customer, however many rows it has. All rows are checked in this loop,
        // so one bad document stops the run before the first boleto is written.
        if (!clientes.contains(cod)) clientes.insert(cod, LoadCustomer(db, cod));
        if (!BoletoRules::PayerDocumentValid(clientes.value(cod).CpfCnpj))
            throw rtl::Exception(BoletoRules::InvalidDocumentMessage());
        clienteDe << cod;
    }
    SetIssuer(boleto, conta);
    const bool juntar = o.Juntar;
    // The user's first number applies only to a joined boleto that is new; a first row that
    // already has a boleto keeps its number.
    std::optional<qint64> primeiro = juntar && linhas.first().BoletoCodigo == 0 ? o.PrimeiroNumero : std::nullopt;
    if (primeiro) {
        // Turned into its final form exactly as WriteBoleto will do it, so that the search
        // compares like with like. This is an early answer for the user, made before the lock; the
        // insert still has the last word.
        const qint64 n =
            BoletoRules::NewNossoNumero(*primeiro - 1, BoletoRules::IsSicredi(conta.Banco), rtl::DateOf(amb.Agora))
                .toLongLong();
        if (db.QueryValue(
                  QStringLiteral(
                      "SELECT COUNT(*) FROM CAD_BOLETO WHERE COD_CONTAS_EMPRESA = ? AND BOLETO_NOSSONUMERO = ?"),
                  {conta.Codigo, n})
                .toInt() > 0)
            throw rtl::Exception(BoletoRules::NumberUsedMessage());
    }

    // The groups: the joined boleto is one; otherwise a group ends at a change of customer and
    // after every row in one-file-per-boleto mode.
    QList<QList<int>> grupos;
    for (int i = 0; i < linhas.size(); ++i) {
        // Only neighbouring rows are grouped, so the order of the listing matters: customers A, A,
        // B, A give three groups, {A, A}, {B} and {A}. For the first row the empty list decides,
        // which keeps the index i - 1 from being used at 0.
        if (grupos.isEmpty() || (!juntar && (o.UmPorArquivo || clienteDe[i] != clienteDe[i - 1])))
            grupos.append(QList<int>());
        grupos.last().append(i);
    }
    QDir().mkpath(amb.PastaBoletos);
    for (int g = 0; g < grupos.size(); ++g) {
        boleto.ListadeBoletos().Clear();
        const QList<int>& idx = grupos[g];
        TGrupo out;
        out.CodCliente = clienteDe[idx.first()];
        out.Nome = clientes.value(out.CodCliente).Nome;
        out.Email = clientes.value(out.CodCliente).Email;
        out.Ultimo = g == grupos.size() - 1;
        {
            TTransactionGuard guard(&db, QStringLiteral("geração de boletos"));
            // The account comes before the instalments, so two stations issuing on the same
            // account queue here and do not each hold rows the other wants.
            LockAccount(db, conta.Codigo);
            QList<TParcela> parcelas;
            for (int i : idx) parcelas << LockInstalment(db, linhas[i]);
            // The group's file is named after its first boleto; every boleto of the group names it.
            QString pdf;
            auto nomeDoPdf = [&](qint64 nrBoleto) {
                if (pdf.isEmpty()) pdf = BoletoRules::PdfName(amb.PastaBoletos, out.Nome, nrBoleto, amb.Agora);
            };
            // Writes one boleto with an empty path, since the file name needs a number that is
            // known only afterwards; the path is filled in for the whole group below.
            auto emitir = [&](const TEmissao& e, std::optional<qint64> numero) {
                // The printed number comes from the title; the name is fixed by the first boleto.
                const int codigo = WriteBoleto(db, boleto, conta, e, o, amb, numero, QString());
                // Read back from the row because an instalment that already had a boleto keeps its
                // earlier number, and the file must carry the number that is stored.
                const qint64 nr = db.QueryValue(QStringLiteral("SELECT REC_NRBOLETO FROM RECEBER WHERE REC_CODIGO = ?"),
                                                {e.Primeira.RecCodigo})
                                      .toLongLong();
                nomeDoPdf(nr);
                out.Boletos << codigo;
                for (const TParcela& x : e.Todas) out.Parcelas << x.RecCodigo;
            };
            if (juntar) {
                TEmissao e;
                e.Primeira = parcelas.first();
                e.Todas = parcelas;
                e.Valor = o.Valor;
                // The joined total is the one shown in the dialog and is charged as given; it is
                // not added up again from the instalments.
                e.ValorDoDialogo = true;
                emitir(e, primeiro);
            } else {
                for (const TParcela& p : parcelas) {
                    TEmissao e;
                    e.Primeira = p;
                    e.Todas = {p};
                    emitir(e, std::nullopt);
                }
            }
            // Three boletos give "?,?,?": the pair is repeated and the last comma cut. A group has
            // at least one row, so the list is never empty. The path comes first in the values,
            // then the keys, as in the statement.
            db.ExecSQL(QStringLiteral("UPDATE CAD_BOLETO SET BOLETO_CAMINHO = ? WHERE BOLETO_CODIGO IN (%1)")
                           .arg(QString(QStringLiteral("?,")).repeated(out.Boletos.size()).chopped(1)),
                       [&] {
                           QVariantList v{pdf};
                           for (int b : out.Boletos) v << b;
                           return v;
                       }());
            out.Pdf = pdf;
            // The last step that can still stop the group: an exception here leaves before the
            // commit. The callback after the block runs when the rows are already permanent and
            // can no longer undo them.
            if (amb.AntesDoCommit) amb.AntesDoCommit();
            guard.Commit();
        }
        if (aoFecharGrupo) aoFecharGrupo(out);
    }
}

void MarkEmailed(TDatabase& db, const QList<int>& boletos, TDateTime agora)
{
    for (int b : boletos)
        db.ExecSQL(QStringLiteral(
                       "UPDATE CAD_BOLETO SET BOLETO_EMAILENVIADO = 1, BOLETO_EMAILDATA = ? WHERE BOLETO_CODIGO = ?"),
                   {When(agora), b});
}

// Frees every instalment linked to the boleto, not just one. It opens no transaction itself, so
// the caller must hold one to keep the release and the change to CAD_BOLETO together.
void LiberarBoleto(TDatabase& db, int boletoCodigo)
{
    MoneyRows::TColumns free;
    for (const char* column : {"REC_COBRANCA", "DT_COBRANCA", "COD_CONTA_BOLETO", "DT_VENC_COBRANCA", "BOLETO_CODIGO",
                               "BOLETO_CODIGOMANUAL", "REC_NRBOLETO"})
        free.Set(column, QVariant());
    free.Set("VL_DESCONTO", 0);
    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Boleto, boletoCodigo}, free);
    // A boleto the bank has stays, so the next remittance asks it to write the boleto off and a
    // later return still finds it.
    const QVariant remessa = db.QueryValue(
        QStringLiteral("SELECT BOLETO_NR_REMESSA FROM CAD_BOLETO WHERE BOLETO_CODIGO = ?"), {boletoCodigo});
    // A remittance number above 0 means the bank was told of it: the row is marked 'BAIXAR' and
    // its BOLETO_REMESSA cleared. Null or 0 means it never left, and the row is deleted.
    if (!remessa.isNull() && remessa.toInt() > 0)
        db.ExecSQL(
            QStringLiteral(
                "UPDATE CAD_BOLETO SET BOLETO_INSTRUCAO = 'BAIXAR', BOLETO_REMESSA = NULL WHERE BOLETO_CODIGO = ?"),
            {boletoCodigo});
    else db.ExecSQL(QStringLiteral("DELETE FROM CAD_BOLETO WHERE BOLETO_CODIGO = ?"), {boletoCodigo});
}

// Returns the number of boletos undone, not of instalments. If rows 1 and 2 share a boleto, row 1
// releases both, row 2 is then found without one and skipped, and the result is 1.
int Desfazer(TDatabase& db, const QList<int>& recCodigos, const std::function<bool(int)>& confirmarBaixa,
             const std::function<void(int)>& parcelaGravada)
{
    // Reports all instalments that share the boleto. It has to run before the release, which
    // clears the very column it searches by.
    auto logged = [&](const QString& coluna, int valor) {
        if (!parcelaGravada) return;
        TLida l(db, QStringLiteral("SELECT REC_CODIGO FROM RECEBER WHERE %1 = :p0").arg(coluna), {valor});
        for (; !l.Eof(); l.Next()) parcelaGravada(l.I("REC_CODIGO"));
    };
    const QString boleto = QStringLiteral(
        "SELECT r.BOLETO_CODIGO, r.BOLETO_CODIGOMANUAL, b.BOLETO_NR_REMESSA, b.BOLETO_INSTRUCAO FROM "
        "RECEBER r LEFT JOIN CAD_BOLETO b ON b.BOLETO_CODIGO = r.BOLETO_CODIGO WHERE r.REC_CODIGO = :p0");
    // A boleto already marked 'BAIXAR' does not count, as its write-off has been asked for and
    // needs no second question.
    auto sentToBank = [](TLida& r) {
        return r.I("BOLETO_CODIGO") > 0 && r.I("BOLETO_NR_REMESSA") > 0 &&
               r.S("BOLETO_INSTRUCAO") != QLatin1String("BAIXAR");
    };
    int feitos = 0;
    for (int rec : recCodigos) {
        // The question comes before the transaction, so that no row is held while it waits; a
        // boleto that went to the bank since it was asked about is kept.
        int confirmada = 0;
        {
            TLida antes(db, boleto, {rec});
            if (antes.Vazia()) continue;
            // Without a question callback, or when the answer is no, confirmada stays 0 and a
            // boleto the bank has is kept.
            if (sentToBank(antes) && confirmarBaixa && confirmarBaixa(antes.I("BOLETO_NR_REMESSA")))
                confirmada = antes.I("BOLETO_NR_REMESSA");
        }
        TTransactionGuard guard(&db, QStringLiteral("desfazer boleto"));
        TLida r(db, boleto, {rec});
        if (r.Vazia()) continue;
        if (r.I("BOLETO_CODIGO") > 0) {
            // The answer is valid for the remittance it was given for. Confirmed under 12 and now
            // at 13, or sent only after the first look, the numbers differ and the row is skipped
            // without a commit.
            if (sentToBank(r) && confirmada != r.I("BOLETO_NR_REMESSA")) continue;
            logged(QStringLiteral("BOLETO_CODIGO"), r.I("BOLETO_CODIGO"));
            LiberarBoleto(db, r.I("BOLETO_CODIGO"));
        } else if (r.I("BOLETO_CODIGOMANUAL") > 0) {
            // A manual number has no CAD_BOLETO row to mark or delete, so only the instalments
            // carrying it are cleared, along with their upload columns.
            logged(QStringLiteral("BOLETO_CODIGOMANUAL"), r.I("BOLETO_CODIGOMANUAL"));
            MoneyRows::TColumns free;
            for (const char* column :
                 {"REC_COBRANCA", "DT_COBRANCA", "COD_CONTA_BOLETO", "RECEBER_UPLOAD", "RECEBER_UPLOAD_PAGO",
                  "DT_VENC_COBRANCA", "BOLETO_CODIGOMANUAL", "REC_NRBOLETO"})
                free.Set(column, QVariant());
            free.Set("VL_DESCONTO", 0);
            MoneyRows::Change(
                db, {MoneyRows::TTable::Receber, MoneyRows::TLink::ManualBoleto, r.I("BOLETO_CODIGOMANUAL")}, free);
        } else {
            continue;
        }
        guard.Commit();
        ++feitos;
    }
    return feitos;
}

// Returns the text to show, or an empty string when both the number and the account are given.
// InformarManual does not repeat these checks.
QString ManualNumberRefusal(const QString& numero, int codConta)
{
    if (FuncoesU::OnlyDigits(numero).isEmpty()) return QString::fromUtf8("Favor informar o nosso número!");
    if (codConta <= 0) return QString::fromUtf8("Favor informar a conta bancária!");
    return {};
}

void InformarManual(TDatabase& db, const QList<int>& recCodigos, qint64 numero, int codConta, const QString& caminho,
                    const std::function<void(int)>& parcelaGravada)
{
    // The path is kept only if it names an existing file; otherwise null is stored, which also
    // clears an earlier path.
    const QVariant path = !caminho.trimmed().isEmpty() && QFileInfo(caminho).isFile() ? QVariant(caminho) : QVariant();
    // One transaction for the whole selection: the instalments get the number together or not at
    // all, and the callbacks run before the commit.
    TTransactionGuard guard(&db, QStringLiteral("número de boleto manual"));
    for (int rec : recCodigos)
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                          MoneyRows::TColumns()
                              .Set("BOLETO_CODIGOMANUAL", numero)
                              .Set("COD_CONTA_BOLETO", codConta)
                              .Set("BOLETO_CAMINHO", path));
    if (parcelaGravada)
        for (int rec : recCodigos) parcelaGravada(rec);
    guard.Commit();
}

QStringList ReprintFiles(TDatabase& db, const QList<int>& recCodigos)
{
    QStringList out;
    QString anterior;
    for (int i = 0; i < recCodigos.size(); ++i) {
        // The path of the issued boleto goes before the one entered with a manual number; with
        // neither, the text is empty and the row adds nothing.
        const QString f =
            db.QueryValue(QStringLiteral("SELECT COALESCE(b.BOLETO_CAMINHO, r.BOLETO_CAMINHO) FROM RECEBER r "
                                         "LEFT JOIN CAD_BOLETO b ON b.BOLETO_CODIGO = r.BOLETO_CODIGO "
                                         "WHERE r.REC_CODIGO = ?"),
                          {recCodigos[i]})
                .toString();
        const bool ultimo = i == recCodigos.size() - 1;
        if (!f.isEmpty() && QFileInfo(f).isFile() && (f != anterior || ultimo)) out << f;
        anterior = f;
    }
    return out;
}

} // namespace BoletoGrava
