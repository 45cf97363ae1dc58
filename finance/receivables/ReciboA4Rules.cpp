/*
 * Reads receivable rows and composes from them the fields of an A4 receipt. Campos serves the
 * console and one-by-one receipts, CamposBaixa the one of a settlement. Both have Le gather the
 * customer, the instalments and the sums into a TLidas, then build the Referente text by appending
 * descriptions, stay and payment lines, so the order of the appends is the order on paper. A
 * cursor row decides whose cheques are listed, and MaiorParcela finds the highest instalment
 * number of a document.
 */
#include "finance/receivables/ReciboA4Rules.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/receivables/ReceberRules.h"
#include "finance/receivables/ReciboCamposRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocument.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ReciboA4Rules {

namespace RC = ReciboCamposRules;
using rtl::Currency;

namespace {

// Lines in the composed text are parted by a lone carriage return, put before a new line and not
// after it.
const QChar kCr = QLatin1Char('\r');

QString Dinheiro(Currency c) { return rtl::FormatCurr(QStringLiteral("########0.00"), c); }

// A column that the result lacks reads as empty text instead of failing.
QString Texto(TQuery& q, const char* f)
{
    TField* x = q.FindField(QLatin1String(f));
    return x ? x->AsString().trimmed() : QString();
}
// A missing column and a null both give 0, which the callers take as "none".
int Inteiro(TQuery& q, const char* f)
{
    TField* x = q.FindField(QLatin1String(f));
    return x && !x->IsNull() ? x->AsInteger() : 0;
}

// The stay of the row's sale: entry and exit, the whole days and the hours.
QString Estadia(TDatabase& db, int notaFiscal)
{
    // Without a sale number, a sale or sale lines the stay is empty text, so callers can append it
    // without a test.
    if (notaFiscal <= 0) return QString();
    const std::optional<SaleDocument::TSaleDocument> sale = SaleDocument::Load(db, notaFiscal);
    if (!sale || sale->Lines.isEmpty()) return QString();
    // The first line's.
    const SaleDocument::TLine& first = sale->Lines.first();
    const rtl::TDateTime inicio = first.Inicio.isValid() ? rtl::QDateTimeToDateTime(first.Inicio) : 0;
    const rtl::TDateTime fim = first.Fim.isValid() ? rtl::QDateTimeToDateTime(first.Fim) : 0;
    // An exit before the entry, as when the exit is not filled in, shows 0 days.
    const QString dias = fim < inicio ? QStringLiteral("0") : FuncoesU::WholeDaysBetweenText(inicio, fim);
    // The hours come from the stay rounded to whole days, so they are a multiple of 24: a stay of
    // 2.2 days prints 48.
    const int horas = int(rtl::RoundDecimals(fim - inicio, 0)) * 24;
    return QStringLiteral(".") + kCr + kCr + QStringLiteral("ENTRADA: ") +
           rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), inicio) + QStringLiteral(" _______ TOTAL DIAS: ") + dias +
           kCr + QStringLiteral("SAIDA: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), fim) +
           QStringLiteral(" __________ TOTAL HORAS: ") + QString::number(horas);
}

QStringList Cheques(TDatabase& db, int cursor, bool contas, const QString& rotulo)
{
    TQuery q(&db);
    // The cheques hang on RECTO_CODIGO, not on the row itself, so one row's key brings all cheques
    // recorded under that same code. Rows without a positive code bring none. The left join keeps
    // a cheque whose bank is not registered.
    q.SQL.SetText(QStringLiteral(
        "SELECT C.CHEQ_AGENCIA, C.CHEQ_DIGITO_A, C.CHEQ_CONTA, C.CHEQ_DIGITO_C, C.NR_CHEQUE, C.DT_PREDATADO, "
        "C.VL_CHEQUE, B.BANCO, C.TITULAR FROM RECEBER R JOIN CHEQUES C ON (C.RECTO_CODIGO = R.RECTO_CODIGO) "
        "LEFT JOIN BANCOS B ON (B.COD_BANCO = C.COD_BANCO) WHERE R.REC_CODIGO = :pRec AND R.RECTO_CODIGO > 0 "
        "AND C.CHEQUE_TROCO = 'N' ORDER BY C.NR_SEQ"));
    q.ParamByName(QStringLiteral("pRec")).SetValue(cursor);
    q.Open();
    QList<RC::TCheque> out;
    for (; !q.Eof(); q.Next()) {
        RC::TCheque c;
        c.Agencia = Texto(q, "CHEQ_AGENCIA");
        c.DigitoAgencia = Texto(q, "CHEQ_DIGITO_A");
        c.Conta = Texto(q, "CHEQ_CONTA");
        c.DigitoConta = Texto(q, "CHEQ_DIGITO_C");
        c.Numero = Texto(q, "NR_CHEQUE");
        c.Predatado = q.FieldByName(QStringLiteral("DT_PREDATADO"))->IsNull()
                          ? 0
                          : q.FieldByName(QStringLiteral("DT_PREDATADO"))->AsDateTime();
        c.Valor = Currency(q.FieldByName(QStringLiteral("VL_CHEQUE"))->AsFloat());
        c.Banco = Texto(q, "BANCO");
        c.Titular = Texto(q, "TITULAR");
        // Without `contas` the branch and account, with their digits, are blanked before the lines
        // are composed; number, bank, holder and amount stay.
        if (!contas) c.Agencia = c.DigitoAgencia = c.Conta = c.DigitoConta = QString();
        out << c;
    }
    if (out.isEmpty()) return {};
    QStringList linhas = RC::Cheques(out);
    // Relies on RC::Cheques writing exactly this label. If the text changes there, the replacement
    // finds nothing and `rotulo` has no effect.
    for (QString& l : linhas) l.replace(QString::fromUtf8("CHEQUE Nº "), rotulo);
    return linhas;
}

} // namespace

// The result is filled by position, so the order of the selected columns must follow the order of
// the members of TEmpresa. An unknown company gives empty fields.
TEmpresa LeEmpresa(TDatabase& db, int codEmpresa)
{
    TQuery e(&db);
    e.SQL.SetText(QStringLiteral(
        "SELECT RAZAO_SOCIAL, CIDADE, EMPRESA_RAMOATIVIDADE FROM EMPRESA WHERE COD_EMPRESA = :pEmpresa"));
    e.ParamByName(QStringLiteral("pEmpresa")).SetValue(codEmpresa);
    e.Open();
    if (e.Eof()) return {};
    return {e.Fields(0)->AsString().trimmed(), e.Fields(1)->AsString().trimmed(), e.Fields(2)->AsString().trimmed()};
}

// Finds which document the row belongs to, then takes the highest PARCELA among the rows of that
// document. The service order counts first, but just when the status is OS; then NOTA_FISCAL, then
// NF. For a row of order 15 whose instalments run from 1 to 3 the result is 3. A missing row, or
// one without a document, gives 1.
int MaiorParcela(TDatabase& db, int recCodigo, bool restrito)
{
    TQuery r(&db);
    r.SQL.SetText(QStringLiteral("SELECT STATUS, NR_OS, NOTA_FISCAL, NF FROM RECEBER WHERE REC_CODIGO = :pRec"));
    r.ParamByName(QStringLiteral("pRec")).SetValue(recCodigo);
    r.Open();
    if (r.Eof()) return 1;
    QString por;
    QVariant valor;
    if (Texto(r, "STATUS") == QLatin1String("OS") && !r.FieldByName(QStringLiteral("NR_OS"))->IsNull()) {
        por = QStringLiteral("NR_OS");
        valor = r.FieldByName(QStringLiteral("NR_OS"))->Value();
    } else if (Inteiro(r, "NOTA_FISCAL") != 0) {
        por = QStringLiteral("NOTA_FISCAL");
        valor = Inteiro(r, "NOTA_FISCAL");
    } else if (!Texto(r, "NF").isEmpty()) {
        por = QStringLiteral("NF");
        valor = r.FieldByName(QStringLiteral("NF"))->Value();
    } else {
        return 1;
    }
    // A column name cannot be a query parameter, so it is set into the text; it is one of the
    // three literals above. The value itself stays a parameter.
    QString sql = QStringLiteral("SELECT MAX(PARCELA) FROM RECEBER WHERE %1 = :pDoc").arg(por);
    // Leaves out rows that carry a REC_CODIGO_RESTANTE or an excluding user, so their numbers do
    // not raise the maximum.
    if (restrito) sql += QStringLiteral(" AND REC_CODIGO_RESTANTE IS NULL AND USUARIO_EXCLUIU IS NULL");
    TQuery q(&db);
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("pDoc")).SetValue(valor);
    q.Open();
    // MAX over no rows still returns one row, holding null, so testing for the end of the result
    // would not be enough.
    return q.Eof() || q.Fields(0)->IsNull() ? 1 : q.Fields(0)->AsInteger();
}

namespace {

// The rows read by key: each as the descriptions read it, their sums and the first row's customer.
struct TLidas {
    ReciboGerador::TCampos Cliente; // customer, document, registration, e-mail, address
    QList<RC::TParcela> Parcelas;
    Currency Total; // each row's amount
    RC::TPagamentos Pg;
    Currency BancoTotal, Bens, Permuta; // the bank part of a settlement, VL_REC_APARELHO, VL_REC_PERMUTA
    // Like Cliente, the brand and the sale number come from the first row found, while the amounts
    // above are sums over all rows found.
    QString Bandeira;
    int NotaFiscal = 0;
};

// Runs the same select once per key, in the caller's order, so the instalments keep that order. A
// key without a row is skipped, and the left joins keep a row whose customer or address data is
// missing.
TLidas Le(TDatabase& db, const QList<int>& recCodigos, bool cobrarJuros, rtl::TDateTime hoje, bool endereco)
{
    TLidas l;
    const ReceberRules::TJuros juros = ReceberRules::ReadJuros(db);
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT R.*, C.NOME_RAZAO, C.TIPO_CLIENTE, C.CPF_CNPJ, C.RG_IE, C.EMAIL, C.ENDERECO_RESIDENCIAL, "
        "C.NR_RESIDENCIAL, C.REFERENCIA_RESIDENCIAL, C.BAIRRO_RESIDENCIAL, B.BAIRRO_NOME, M.NOME_MUNICIPIO, E.UF "
        "FROM RECEBER R LEFT JOIN CLIENTES C ON (C.COD_CLIENTE = R.COD_CLIENTE) LEFT JOIN CAD_BAIRRO B ON "
        "(B.BAIRRO_CODIGO = C.BAIRRO_CODIGO) LEFT JOIN MUNICIPIOS M ON (M.COD_IBGE = C.COD_IBGE) LEFT JOIN "
        "ESTADOS E ON (E.COD_ESTADO = C.COD_ESTADO) WHERE R.REC_CODIGO = :pRec"));
    auto money = [&](const char* f) {
        TField* x = q.FindField(QLatin1String(f));
        return x && !x->IsNull() ? Currency(x->AsFloat()) : Currency();
    };
    bool primeira = true;
    for (int rec : recCodigos) {
        // The query has to be closed before the next key is set, so that Open runs the select
        // again.
        q.Close();
        q.ParamByName(QStringLiteral("pRec")).SetValue(rec);
        q.Open();
        if (q.Eof()) continue;
        const ReceberRules::TParcela rp = ReceberRules::ReadParcela(q);
        RC::TParcela p;
        p.Descricao = Texto(q, "DESCRICAO");
        p.Nf = Texto(q, "NF");
        p.Status = Texto(q, "STATUS");
        p.NrOs = Inteiro(q, "NR_OS");
        p.NotaFiscal = Inteiro(q, "NOTA_FISCAL");
        p.Parcela = Inteiro(q, "PARCELA");
        p.DtVencimento = rp.DtVencimento;
        p.Aberta = rp.BoRecebida == QLatin1String("N");
        p.VlParcela = rp.VlParcela;
        // Interest is worked out up to `hoje` for an open row; a row no longer open carries zero.
        p.VlJuros = p.Aberta ? ReceberRules::Interest(rp, juros, hoje) : Currency();
        p.Dinheiro = rp.VlRecDinheiro;
        p.Banco = rp.VlRecBanco;
        p.CartaoCredito = rp.VlCartaoCredito;
        p.Boleto = rp.VlRecBoleto;
        p.CredCli = rp.VlRecCredcli;
        p.Deposito = rp.VlRecDeposito;
        p.Cheque = rp.VlRecCheque;
        p.TrocoDinheiro = rp.VlTrocoDinheiro;
        p.TrocoCheque = rp.VlTrocoCheque;
        p.TrocoCredito = rp.VlTrocoCredito;
        p.TrocoBanco = rp.VlTrocoBanco;
        l.Total += RC::Valor(p, cobrarJuros, hoje);
        l.Parcelas << p;
        // A flag rather than the loop position marks the first row, because the first keys may
        // have been skipped.
        if (primeira) {
            primeira = false;
            ReciboGerador::TCampos& c = l.Cliente;
            c.Cliente = Texto(q, "NOME_RAZAO");
            c.CodCliente = Inteiro(q, "COD_CLIENTE");
            c.EmailPara = Texto(q, "EMAIL");
            // Any other customer type, an empty one included, gets the company labels and the CNPJ
            // format.
            const bool fisica = Texto(q, "TIPO_CLIENTE") == QString::fromUtf8("FÍSICA");
            c.RotuloDocumento = fisica ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:");
            c.RotuloRegistro = fisica ? QStringLiteral("R.G.:") : QStringLiteral("I.E.:");
            const QString doc = FuncoesU::OnlyDigits(Texto(q, "CPF_CNPJ"));
            // A document without digits stays empty, so the formatting functions are not called on
            // empty text.
            c.Documento = doc.isEmpty() ? QString() : fisica ? FuncoesU::FormatCpf(doc) : FuncoesU::FormatCnpj(doc);
            c.Registro = Texto(q, "RG_IE");
            if (endereco)
                c.Endereco = RC::Endereco({Texto(q, "ENDERECO_RESIDENCIAL"), Texto(q, "NR_RESIDENCIAL"),
                                           Texto(q, "REFERENCIA_RESIDENCIAL"), Texto(q, "BAIRRO_NOME"),
                                           Texto(q, "BAIRRO_RESIDENCIAL"), Texto(q, "NOME_MUNICIPIO"), Texto(q, "UF")});
            l.Bandeira = Texto(q, "BANDEIRA");
            l.NotaFiscal = p.NotaFiscal;
        }
        l.Pg.Dinheiro += rp.VlRecDinheiro;
        l.Pg.CartaoCredito += rp.VlCartaoCredito;
        l.Pg.CartaoDebito += rp.VlRecBanco;
        l.Pg.Boleto += rp.VlRecBoleto;
        l.Pg.Deposito += rp.VlRecDeposito;
        l.Pg.CredCli += rp.VlRecCredcli;
        l.Pg.Cheque += rp.VlRecCheque;
        l.Pg.TrocoDinheiro += rp.VlTrocoDinheiro;
        l.Pg.TrocoCredito += rp.VlTrocoCredito;
        l.Pg.TrocoCheque += rp.VlTrocoCheque;
        l.Pg.Restante += rp.VlRestante;
        l.Pg.TotalParcelas += ReceberRules::Debt(rp);
        // These three amounts are also in Pg one by one. BancoTotal serves the settlement layout,
        // which shows them as a single line; adding it to Pg would count them twice.
        l.BancoTotal += rp.VlRecBanco + rp.VlRecDeposito + rp.VlRecBoleto;
        l.Bens += money("VL_REC_APARELHO");
        l.Permuta += money("VL_REC_PERMUTA");
    }
    return l;
}

// The payment lines of a settlement and of the one-by-one receipt: the bank part under the card
// brand (or "PROMISSÓRIA"), each line only when above zero.
QString LinhasBaixa(const TLidas& l, bool bensEPermuta)
{
    // The order of this list is the printed order. Goods and barter are inserted at their places,
    // and the filter on the amount comes at the end.
    QList<std::pair<QString, Currency>> linhas = {
        {QStringLiteral("PAGO EM DINHEIRO: "), l.Pg.Dinheiro},
        {(l.Bandeira.isEmpty() ? QString::fromUtf8("PROMISSÓRIA") : l.Bandeira) + QStringLiteral(": "), l.BancoTotal},
        {QString::fromUtf8("PAGO EM CRÉDITO ANTERIOR: "), l.Pg.CredCli},
        {QStringLiteral("PAGO EM CHEQUE: "), l.Pg.Cheque},
    };
    if (bensEPermuta) linhas << std::pair<QString, Currency>{QStringLiteral("PAGO EM BENS: "), l.Bens};
    linhas << std::pair<QString, Currency>{QStringLiteral("TROCO EM DINHEIRO: "), l.Pg.TrocoDinheiro}
           << std::pair<QString, Currency>{QString::fromUtf8("TROCO EM CRÉDITO: "), l.Pg.TrocoCredito}
           << std::pair<QString, Currency>{QStringLiteral("TROCO EM CHEQUE: "), l.Pg.TrocoCheque};
    if (bensEPermuta) linhas << std::pair<QString, Currency>{QStringLiteral("PAGO EM PERMUTA: "), l.Permuta};
    linhas << std::pair<QString, Currency>{QStringLiteral("VALOR RESTANTE : "), l.Pg.Restante};
    QString body;
    // The break goes before each line, so the result can follow a heading directly. With nothing
    // above zero the text is empty, which Campos uses to drop the heading.
    for (const auto& [label, v] : linhas)
        if (v > Currency()) body += kCr + label + Dinheiro(v);
    return body;
}

// Returned as text. Campos turns it into a number, and text that is not one becomes 0, for which
// Estadia adds nothing.
QString NotaDaLinha(TDatabase& db, int recCodigo)
{
    return db.QueryValue(QStringLiteral("SELECT NOTA_FISCAL FROM RECEBER WHERE REC_CODIGO = ?"), {recCodigo})
        .toString();
}

} // namespace

ReciboGerador::TCampos Campos(TDatabase& db, const QList<int>& recCodigos, const TOpcoes& o)
{
    // The cursor row decides the document for the instalment count, the stay and the cheques,
    // while the descriptions and amounts come from all the given rows. Without a cursor the first
    // key stands in, or 0 for an empty list.
    const int cursor = o.Cursor > 0 ? o.Cursor : (recCodigos.isEmpty() ? 0 : recCodigos.first());
    // The one-by-one receipt counts all rows of the document; the others leave out the excluded
    // ones and those with a REC_CODIGO_RESTANTE.
    const int maior = MaiorParcela(db, cursor, !o.UmAUm);
    const TLidas l = Le(db, recCodigos, o.CobrarJuros, o.Hoje, !o.UmAUm);
    ReciboGerador::TCampos c = l.Cliente;
    c.Fiscal = o.Fiscal;
    c.NumeroProposto = c.NumeroImpresso = o.Numero;
    c.Empresa = o.Empresa;
    c.Localidade = RC::Localidade(o.Cidade, o.UmAUm ? o.Hoje : o.Data);
    // The fiscal amount replaces the sum just on a fiscal receipt and when above zero: with rows
    // adding up to 300 and ValorFiscal 250, the fiscal receipt shows 250 and a normal one 300.
    c.Valor = Dinheiro(o.Fiscal && o.ValorFiscal > Currency() ? o.ValorFiscal : l.Total);
    QStringList descricoes;
    for (const RC::TParcela& p : l.Parcelas) descricoes << RC::Descricao(p, maior, o.UmAUm, o.Ramo);
    // A fixed text that is not blank takes the place of the instalment descriptions; the stay,
    // payment and notice blocks below are still appended to it.
    QString referente = o.Fixa.trimmed().isEmpty() ? RC::Referente(descricoes) : o.Fixa;
    if (!o.UmAUm && o.Ramo == QLatin1String("ESTACIONAMENTO"))
        referente += Estadia(db, NotaDaLinha(db, cursor).toInt());
    if (o.UmAUm) {
        const QString body = LinhasBaixa(l, false);
        if (!body.isEmpty())
            referente += QStringLiteral(".") + kCr + kCr + QStringLiteral("FORMA DE PAGAMENTO:") + body;
    } else {
        referente += RC::Pagamentos(l.Pg, !o.Fiscal, o.Ramo);
    }
    // The agency and the notice go together: if either is blank, neither is printed.
    if (o.Fiscal && !o.UmAUm && o.Ramo == QString::fromUtf8("CAÇAMBAS") && !o.Orgao.trimmed().isEmpty() &&
        !o.Aviso.trimmed().isEmpty())
        referente += QString(kCr) + kCr + o.Orgao + kCr + o.Aviso;
    c.Referente = referente;
    c.Cheques = Cheques(db, cursor, true, QString::fromUtf8("CHEQUE Nº "));
    return c;
}

// DoConsole separates the two kinds of settlement receipt: from the console it covers all the
// given rows and bears the date entered, otherwise it covers the first row and bears today's date.
ReciboGerador::TCampos CamposBaixa(TDatabase& db, const TBaixa& b)
{
    // The empty list is passed through as it is, because first() needs at least one element.
    const QList<int> linhas = b.DoConsole || b.Linhas.isEmpty() ? b.Linhas : QList<int>{b.Linhas.first()};
    const int cursor = linhas.isEmpty() ? 0 : linhas.first();
    // Interest is off here because the sum of the rows is not used: the amount of this receipt
    // comes from the settlement's own figures.
    const TLidas l = Le(db, linhas, false, b.Hoje, true);
    ReciboGerador::TCampos c = l.Cliente;
    c.NumeroProposto = c.NumeroImpresso = b.Numero;
    c.Empresa = b.Empresa;
    c.Localidade = RC::Localidade(b.Cidade, b.DoConsole ? b.Data : b.Hoje);
    // The receipt states what was kept: 120 received with 20 given back gives 100.
    c.Valor = Dinheiro(b.Recebido - b.Troco);
    // A count supplied by the caller wins; zero or less means it has to be looked up.
    int maior = b.ParcelasDocumento;
    if (maior <= 0) {
        if (b.DoConsole) {
            maior = MaiorParcela(db, cursor, false);
        } else {
            // The sale's highest instalment number, an excluded one or a quote's hidden plan
            // included; 1 without any.
            maior = 0;
            if (const std::optional<SaleDocument::TSaleDocument> sale = SaleDocument::Load(db, l.NotaFiscal)) {
                for (const SaleDocument::TInstalment& i : sale->Instalments) maior = std::max(maior, i.Parcela);
                for (const SaleDocument::TInstalment& i : sale->QuotePlan) maior = std::max(maior, i.Parcela);
            }
            if (maior <= 0) maior = 1;
        }
    }
    QStringList descricoes;
    for (const RC::TParcela& p : l.Parcelas) {
        QString d;
        if (b.DoConsole) {
            d = RC::Descricao(p, maior, false, b.Ramo);
            // The prefix is 11 characters long with its two blanks, so mid(11) keeps just what
            // follows it: " PAGAMENTO X" becomes " PAGTO X".
            if (d.startsWith(QLatin1String(" PAGAMENTO "))) d = QStringLiteral(" PAGTO ") + d.mid(11);
        } else if (b.Ramo == QLatin1String("ESTACIONAMENTO")) {
            d = QString::fromUtf8(" DIÁRIAS DE ") + p.Descricao;
        } else {
            // An amount left over marks the payment as partial: instalment 2 of 3 of document 450
            // reads " PAGAMENTO PARCIAL DA PARC.2/3 DO DOC 450".
            d = (b.Restante > Currency() ? QStringLiteral(" PAGAMENTO PARCIAL DA PARC.")
                                         : QStringLiteral(" PAGAMENTO DA PARC.")) +
                QString::number(p.Parcela) + QLatin1Char('/') + QString::number(maior) + QStringLiteral(" DO DOC ") +
                p.Nf;
        }
        descricoes << d;
    }
    QString referente = RC::Referente(descricoes);
    if (b.Ramo == QLatin1String("ESTACIONAMENTO")) referente += Estadia(db, l.NotaFiscal);
    // The full stop closes the text before the heading, except on a console receipt for parking.
    // Unlike in Campos, the heading is printed even when no payment line follows.
    referente += (b.DoConsole && b.Ramo == QLatin1String("ESTACIONAMENTO") ? QString() : QStringLiteral(".")) + kCr +
                 kCr + QStringLiteral("FORMA DE PAGAMENTO:");
    if (b.DoConsole) referente += kCr + QStringLiteral("TOTAL PARCELAS: ") + Dinheiro(b.Receber);
    c.Referente = referente + LinhasBaixa(l, true);
    // The console receipt shows branch and account under the shorter label; the single one leaves
    // them out and keeps the full label.
    c.Cheques =
        Cheques(db, cursor, b.DoConsole, b.DoConsole ? QString::fromUtf8("CHQ.Nº ") : QString::fromUtf8("CHEQUE Nº "));
    return c;
}

} // namespace ReciboA4Rules
