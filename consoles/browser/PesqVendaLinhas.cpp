/*
 * Copies grid rows into typed structures and console requests, so that later steps work on plain
 * values instead of dataset fields. Small readers look each field up by name and turn a missing or
 * null one into an empty value, which lets the same code run on queries that lack some columns.
 * LinhaReceber, LinhaInformacoes and the two request builders read the row the cursor is on.
 * LinhasDiarias walks the whole grid, calling LinhaReceber at each row, and then puts the cursor
 * back.
 */
#include "consoles/browser/PesqVendaLinhas.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/ControlsStill.h"
#include "platform/data/DB.h"
#include "platform/rtl/DateUtils.h"

#include <optional>

namespace PesqVendaLinhas {

namespace {

// A missing or null field gives an invalid QDateTime, which MomentoOpcional relies on to tell that
// there is no date.
QDateTime Momento(const TDataSet* q, const char* campo)
{
    TField* f = q->FindField(QLatin1String(campo));
    if (!f || f->IsNull()) return QDateTime();
    return rtl::DateTimeToQDateTime(f->AsDateTime());
}

std::optional<QDateTime> MomentoOpcional(const TDataSet* q, const char* campo)
{
    const QDateTime m = Momento(q, campo);
    return m.isValid() ? std::optional<QDateTime>(m) : std::nullopt;
}

QString Texto(const TDataSet* q, const char* campo)
{
    TField* f = q->FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

// Missing, null and a stored 0 all come out as 0. Where the difference matters, InteiroOpcional is
// the reader to use.
int Inteiro(const TDataSet* q, const char* campo)
{
    TField* f = q->FindField(QLatin1String(campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Keeps "no value" apart from 0. The test on the trimmed text also treats a field holding only
// blanks as having no value.
std::optional<int> InteiroOpcional(const TDataSet* q, const char* campo)
{
    TField* f = q->FindField(QLatin1String(campo));
    if (!f || f->IsNull() || f->AsString().trimmed().isEmpty()) return std::nullopt;
    return f->AsInteger();
}

// Goes through a double into Currency; a missing or null amount becomes a default Currency.
rtl::Currency DinheiroDaLinha(const TDataSet* q, const char* campo)
{
    TField* f = q->FindField(QLatin1String(campo));
    return f && !f->IsNull() ? rtl::Currency(f->AsFloat()) : rtl::Currency();
}

QString InfoLinhaTexto(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Hands the field's own variant on, and an invalid QVariant for null, so the receiver can still
// tell null from zero.
QVariant InfoLinhaValor(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->Value() : QVariant();
}

} // namespace

// Must not move the cursor: LinhasDiarias calls this in the middle of its own loop and expects to
// stay on the same row.
PesqVendaReceber::TLinha LinhaReceber(const TDataSet& grade)
{
    PesqVendaReceber::TLinha l;
    if (!grade.Active() || grade.IsEmpty()) return l;
    const TDataSet* q = &grade;
    l.Referencia = Inteiro(q, "REFERENCIA");
    l.Item = Inteiro(q, "COD_VENDAITEM");
    l.Mensalista = Texto(q, "MENSALISTA");
    l.Cliente = Inteiro(q, "COD_CLIENTE");
    l.DtVenda = Momento(q, "DT_VENDA");
    l.NotaDtEntrada = Momento(q, "NOTA_DT_ENTRADA");
    l.Inicio = Momento(q, "INICIO");
    l.Fim = Momento(q, "FIM");
    l.Servico = Texto(q, "SERVICO");
    l.ProdApto = Inteiro(q, "PROD_APTO") != 0;
    // Assigned only when the field holds a value; otherwise Departamento keeps the default that
    // TLinha gives it.
    if (TField* f = q->FindField(QStringLiteral("COD_DEPARTAMENTO")); f && !f->IsNull())
        l.Departamento = f->AsInteger();
    l.NotaFiscal = Texto(q, "NOTA_FISCAL");
    l.CodCombinada = Inteiro(q, "VENDAITEM_CODCOMBINADA");
    return l;
}

// Collects the rows in grid order. A closed or empty grid returns before the cursor or the
// controls are touched.
std::vector<PesqVendaRules::TLinhaPasso> LinhasDiarias(TDataSet& grade)
{
    std::vector<PesqVendaRules::TLinhaPasso> linhas;
    if (!grade.Active() || grade.IsEmpty()) return linhas;
    TDataSet* q = &grade;
    // Lives until the function returns, so the Locate at the end also runs under it, and not just
    // the loop.
    const TControlsStill still(*q);
    // The current row's key has to be taken before First() moves the cursor, as it is the only way
    // back to that row.
    const QString referencia = Texto(q, "REFERENCIA"), item = Texto(q, "COD_VENDAITEM");
    for (q->First(); !q->Eof(); q->Next()) {
        PesqVendaRules::TLinhaPasso l;
        l.Dia.BoOrcamento = Texto(q, "BO_ORCAMENTO");
        l.Dia.Inicio = MomentoOpcional(q, "INICIO");
        l.Dia.Entrada = Momento(q, "NOTA_DT_ENTRADA");
        l.Dia.Fim = MomentoOpcional(q, "FIM");
        l.Dia.DtRetirada = MomentoOpcional(q, "VENDAITEM_DT_RETIRADA");
        l.Dia.Trocou = Texto(q, "VENDAITEM_TROCOU");
        l.Dia.Tamanho = Texto(q, "PROD_TAMANHO").trimmed();
        if (TField* f = q->FindField(QStringLiteral("QTDE")); f && !f->IsNull()) l.Dia.Qtde = f->AsFloat();
        l.Dia.DiariasCobradas = InteiroOpcional(q, "DIARIASCOBRADAS");
        // Kept optional here, while the Rec of the same row holds only a yes or no for PROD_APTO,
        // with null and 0 both read as no.
        l.ProdApto = InteiroOpcional(q, "PROD_APTO");
        l.Servico = Texto(q, "SERVICO");
        l.Combinada = Texto(q, "COMBINADA");
        l.CodCombinada = Inteiro(q, "VENDAITEM_CODCOMBINADA");
        // A goods line lists the quantity left to deliver there ("2.000 M3"), not a number of days.
        if (TField* f = q->FindField(QStringLiteral("VENDAITEM_DIASLOCACAO")); f && !f->IsNull()) {
            // toInt takes the whole text or nothing: "15" sets DiasLocacao to 15, while "2.000 M3"
            // leaves numero false and the default in place.
            bool numero = false;
            const int dias = f->AsString().trimmed().toInt(&numero);
            if (numero) l.DiasLocacao = dias;
        }
        l.CliCobrarDiaria = Texto(q, "CLI_COBRARDIARIA");
        l.VlCombinada = DinheiroDaLinha(q, "VL_COMBINADA");
        l.Desconto = DinheiroDaLinha(q, "DESCONTO");
        // Reads the row the loop stands on, so each entry carries its receivables data along with
        // the daily-charge data.
        l.Rec = LinhaReceber(grade);
        linhas.push_back(l);
    }
    // The loop leaves the cursor at the end, so the saved key is searched again. An item that was
    // empty is sought as a null variant, since converting it would look for item 0.
    q->Locate(QStringLiteral("REFERENCIA;COD_VENDAITEM"),
              QVariantList{referencia.toLongLong(), item.isEmpty() ? QVariant() : QVariant(item.toLongLong())});
    return linhas;
}

// Codes pass through text, so a null or non-numeric one becomes 0. Qtde and DiariasCobradas stay
// variants and keep null apart from zero, while a null VL_VENDIDO becomes 0.
cadInformacoesRules::TLinhaNavegador LinhaInformacoes(const TDataSet& q)
{
    cadInformacoesRules::TLinhaNavegador l;
    l.Referencia = InfoLinhaTexto(q, "REFERENCIA").toInt();
    l.Item = InfoLinhaTexto(q, "COD_VENDAITEM").toInt();
    l.Cliente = InfoLinhaTexto(q, "COD_CLIENTE").toInt();
    l.NomeRazao = InfoLinhaTexto(q, "NOME_RAZAO");
    l.Fantasia = InfoLinhaTexto(q, "FANTASIA");
    l.Servico = InfoLinhaTexto(q, "SERVICO");
    l.ProdTamanho = InfoLinhaTexto(q, "PROD_TAMANHO");
    l.Qtde = InfoLinhaValor(q, "QTDE");
    l.Fim = InfoLinhaTexto(q, "FIM");
    l.BoOrcamento = InfoLinhaTexto(q, "BO_ORCAMENTO");
    l.DiasLocacao = InfoLinhaTexto(q, "VENDAITEM_DIASLOCACAO");
    l.DiariasCobradas = InfoLinhaValor(q, "DIARIASCOBRADAS");
    l.VlVendido = rtl::Currency(InfoLinhaValor(q, "VL_VENDIDO").toDouble());
    l.LocalEntrega = InfoLinhaTexto(q, "VENDAITEM_LOCALENTREGA");
    l.BairroEntrega = InfoLinhaTexto(q, "VENDAITEM_BAIRROENTREGA");
    l.BairroCodigo = InfoLinhaTexto(q, "BAIRRO_CODIGO");
    l.Cep = InfoLinhaTexto(q, "VENDAITEM_CEP");
    l.FalarCom = InfoLinhaTexto(q, "VENDAITEM_FALARCOM");
    l.Telefone = InfoLinhaTexto(q, "VENDAITEM_TELEFONE");
    l.Telefone2 = InfoLinhaTexto(q, "VENDAITEM_TELEFONE2");
    l.Observacao = InfoLinhaTexto(q, "VENDAITEM_OBSERVACAO");
    l.Combinada = InfoLinhaTexto(q, "COMBINADA");
    l.Login = InfoLinhaTexto(q, "LOGIN");
    if (TField* f = q.FindField(QStringLiteral("DT_LCTO")); f && !f->IsNull())
        l.DtLcto = rtl::DateTimeToQDateTime(f->AsDateTime());
    return l;
}

// The document number is cut to its digits, so "1234-A" filters by "1234". CustomerText joins code
// and trimmed name, as in "57-NAME".
SalesScreens::TConsoleRequest PedidoRecebimentos(const TDataSet& grade)
{
    SalesScreens::TConsoleRequest r;
    const int cliente = Inteiro(&grade, "COD_CLIENTE");
    r.DocumentMode = true;
    r.NumberFilter = FuncoesU::OnlyDigits(Texto(&grade, "NOTA_FISCAL"));
    r.CustomerCode = cliente;
    r.CustomerText = QString::number(cliente) + QLatin1Char('-') + Texto(&grade, "NOME_RAZAO").trimmed();
    return r;
}

// A closed or empty grid still gives a valid request, with only FromBrowser set. Ctrl on a row
// with a blank document number gives the same request as without Ctrl. The number is passed
// trimmed but with its letters, unlike in PedidoRecebimentos.
SalesScreens::TConsoleRequest PedidoContasReceber(const TDataSet& grade, bool ctrl)
{
    SalesScreens::TConsoleRequest r;
    r.FromBrowser = true;
    if (!grade.Active() || grade.IsEmpty()) return r;
    r.CustomerText = Texto(&grade, "COD_CLIENTE") + QLatin1Char('-') + Texto(&grade, "NOME_RAZAO");
    const QString nota = Texto(&grade, "NOTA_FISCAL").trimmed();
    if (ctrl && !nota.isEmpty()) {
        r.NumberFilter = nota;
        r.AllKinds = true;
    }
    return r;
}

} // namespace PesqVendaLinhas
