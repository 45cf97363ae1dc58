// Goods on approval: quantities move between the live lines of a conditional document and its
// removed lines (tab "Itens Removidos"), always as new rows, through the ordinary line posting so
// that the header totals and the journal of pending quantities follow. A partial move divides the
// line's tax and expense columns in proportion to the quantities, to the cent.

#include "catalog/ProductByCode.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaLinhasRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/removeCondicionalCodigoU.h"
#include "sales/removeCondicionalU.h"

#include <QDateTime>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>

namespace {

namespace R = CadVendaRules;
namespace ER = CadVendaEntregasRules;

// The columns a moved quantity takes from the line it leaves.
const char* const kCondCopied[] = {
    "NOTA_FISCAL", "COD_PRODUTO", "CODIGO",        "VL_UNIT", "VL_CUSTO", "SERVICO", "COD_FUNCIONARIO", "COMISSAO",
    "PC_COMISSAO", "COD_CFOP",    "TIPOVENDAITEM", "CST",     "PC_ICMS",  "PC_IPI",  "UNIDADE"};

using TCondValues = std::map<QString, QVariant>;

QVariant CondGet(const TCondValues& v, const QString& name)
{
    const auto it = v.find(name);
    return it == v.end() ? QVariant() : it->second;
}

TCondValues CondSnapshot(TDataSet* s)
{
    TCondValues v;
    for (const char* c : kCondCopied)
        if (TField* f = s->FindField(QLatin1String(c))) v[QLatin1String(c)] = f->Value();
    for (const QString& c : ER::SplitColumns())
        if (TField* f = s->FindField(c)) v[c] = f->Value();
    if (TField* f = s->FindField(QStringLiteral("INICIO"))) v[QStringLiteral("INICIO")] = f->Value();
    return v;
}

// Writes a moved quantity: the copied columns, the quantity's own figures and its share of the
// divided columns (part: the share of the moved quantity; else the rest). The value and the tax
// situation go first, so the line's own tax handling runs before the copied taxes are set.
void CondWrite(TDataSet* s, const TCondValues& from, double qtde, double whole, bool part)
{
    const double unit = CondGet(from, QStringLiteral("VL_UNIT")).toDouble();
    const double bruto = qtde * unit;
    CampoGrava(s, "CST", CondGet(from, QStringLiteral("CST")));
    CampoGrava(s, "VL_BRUTO", bruto);
    CampoGrava(s, "VL_VENDIDO", bruto);
    for (const char* c : kCondCopied) {
        const QString name = QLatin1String(c);
        const QVariant v = CondGet(from, name);
        if (name == QLatin1String("COD_FUNCIONARIO") && v.isNull()) continue;
        if (name == QLatin1String("CST")) continue;
        CampoGrava(s, c, v);
    }
    CampoGrava(s, "QTDE", qtde);
    CampoGrava(s, "DESCONTO", 0);
    CampoGrava(s, "JUROS", 0);
    for (const QString& c : ER::SplitColumns()) {
        const ER::TSplit split =
            ER::Split(rtl::Currency(CondGet(from, c).toDouble()), part ? qtde : whole - qtde, whole);
        CampoGravaMoeda(s, c.toLatin1().constData(), part ? split.Part : split.Rest);
    }
}

// A removed line: its own key, the moved quantity (part) or the rest, cancelled, outside the
// approval, removed at `inicio`.
void CondAppendRemoved(TDataSet* s, qint64 key, const TCondValues& from, double qtde, double whole, bool part,
                       const QVariant& inicio)
{
    s->Append();
    CampoGrava(s, "COD_VENDAITEM", qlonglong(key));
    CondWrite(s, from, qtde, whole, part);
    CampoGrava(s, "QTDECANCELADA", qtde);
    CampoGrava(s, "VENDAITEM_FORACONDICIONAL", 1);
    CampoGrava(s, "INICIO", inicio);
    s->Post();
}

TModalResult CondAsk(const QString& text)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
}

} // namespace

void TcadVendaF::SomaRemovidos()
{
    if (RamoAtividade() != QLatin1String("LOJA DE ROUPA") || !tbRemovidoCondicional->Active()) return;
    lblTotalItensRemovidos->SetCaption(QStringLiteral("0"));
    lblValorTotalRemovidos->SetCaption(QStringLiteral("0,00"));
    std::vector<int> rows(tbRemovidoCondicional->RecordCount());
    std::iota(rows.begin(), rows.end(), 0);
    const CadVendaLinhasRules::TRemovidos t = CadVendaLinhasRules::Removidos(
        LinhasColuna(tbRemovidoCondicional, rows, "QTDE"), LinhasColuna(tbRemovidoCondicional, rows, "VL_VENDIDO"));
    lblTotalItensRemovidos->SetCaption(t.Itens);
    lblValorTotalRemovidos->SetCaption(t.Valor);
}

void TcadVendaF::RemoverSelecionados()
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
    // The selection with the current line, walked by key.
    std::vector<int> rows =
        CadVendaLinhasRules::Selecionadas(gridItens->SelectedRows(), tbVendaItem->RecNo() - 1, false);
    std::sort(rows.begin(), rows.end());
    const QList<QVariant> keys = LinhasColuna(tbVendaItem, rows);
    if (keys.isEmpty()) return;
    if (CondAsk(QStringLiteral("Tem certeza que deseja devolver?")) != mrYes) return;
    if (tbClientes->State() == dsBrowse) tbClientes->Edit();
    if (!tbRemovidoCondicional->Active()) tbRemovidoCondicional->Open();
    for (const QVariant& key : keys) {
        if (!tbVendaItem->Locate(QStringLiteral("COD_VENDAITEM"), key)) continue;
        const double qtde = CampoNumero(tbVendaItem, "QTDE");
        const rtl::Currency whole = rtl::Currency(qtde);
        rtl::Currency removing;
        if (whole == rtl::Currency(1)) {
            removing = rtl::Currency(1);
        } else {
            TremoveCondicionalF dialog(this);
            dialog.SetItem(CampoTexto(tbVendaItem, "SERVICO"), qtde);
            dialog.ShowModal();
            removing = dialog.Resultado;
        }
        if (removing <= 0) continue;
        const TCondValues line = CondSnapshot(tbVendaItem);
        const double removed = removing.ToDouble();
        // The removed line.
        CondAppendRemoved(tbRemovidoCondicional, db_->GenId(QStringLiteral("GEN_VENDAITEM_ID")), line, removed, qtde,
                          true, QDateTime::currentDateTime());
        // The live line leaves the journal and the document.
        QuantidadesPendentes << CampoTexto(tbVendaItem, "COD_PRODUTO") + QLatin1Char('=') + rtl::FloatToStr(-qtde);
        tbVendaItem->Delete();
        // What stays on approval, as a new line.
        if (whole - removing > 0) {
            {
                TcadVendaBusy editing(ItemEmEdicao);
                tbVendaItem->Append();
            }
            CondWrite(tbVendaItem, line, (whole - removing).ToDouble(), qtde, false);
            tbVendaItem->Post();
        }
        RecalculaDesconto();
    }
    for (int r : gridItens->SelectedRows()) gridItens->SelectRow(r, false);
    const QString message = QStringLiteral("Item(s) removido(s) com sucesso!");
    SomaRemovidos();
    MessageDlg(message, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
    if (gridItens->CanFocus()) gridItens->SetFocus();
    tbVendaItem->Next();
}

bool TcadVendaF::RemoveCodigo(const QString& code)
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return false;
    // The products whose barcode or own code is the text.
    const QList<int> products = ProductByCode::FindEvery(*db_, code);
    TField* barcode = tbVendaItem->FieldByName(QStringLiteral("COD_BARRAS"));
    TField* product = tbVendaItem->FieldByName(QStringLiteral("COD_PRODUTO"));
    for (int r = tbVendaItem->RecordCount() - 1; r >= 0; --r) {
        const QVariant p = tbVendaItem->RecordValue(r, product);
        if (tbVendaItem->RecordValue(r, barcode).toString().trimmed() == code ||
            (!p.isNull() && products.contains(p.toInt()))) {
            tbVendaItem->SetRecNo(r + 1);
            RemoverSelecionados();
            return true;
        }
    }
    return false;
}

void TcadVendaF::RemoverPorCodigo()
{
    TremoveCondicionalCodigoF dialog(this);
    dialog.Remove = [this](const QString& code) { return RemoveCodigo(code); };
    dialog.ShowModal();
    BotoesVendaitem();
}

void TcadVendaF::RetornarCondicional()
{
    if (!tbRemovidoCondicional->Active() || tbRemovidoCondicional->IsEmpty()) return;
    if (tbRemovidoCondicional->State() != dsBrowse) tbRemovidoCondicional->Post();
    const double qtde = CampoNumero(tbRemovidoCondicional, "QTDE");
    rtl::Currency back;
    {
        TremoveCondicionalF dialog(this);
        dialog.SetItem(CampoTexto(tbRemovidoCondicional, "SERVICO"), qtde);
        dialog.ShowModal();
        back = dialog.Resultado;
    }
    if (back <= 0) return;
    if (tbClientes->State() == dsBrowse) tbClientes->Edit();
    if (!tbVendaItem->Active()) tbVendaItem->Open();
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
    const TCondValues removed = CondSnapshot(tbRemovidoCondicional);
    const rtl::Currency whole = rtl::Currency(qtde);
    // The live line, posted (and journalled) as any line.
    {
        TcadVendaBusy editing(ItemEmEdicao);
        tbVendaItem->Append();
    }
    CondWrite(tbVendaItem, removed, back.ToDouble(), qtde, true);
    tbVendaItem->Post();
    // The removed line, and what stays removed as a new one with the same removal date.
    tbRemovidoCondicional->Delete();
    if (whole - back > 0) {
        CondAppendRemoved(tbRemovidoCondicional, db_->GenId(QStringLiteral("GEN_VENDAITEM_ID")), removed,
                          (whole - back).ToDouble(), qtde, false, CondGet(removed, QStringLiteral("INICIO")));
    }
    RecalculaDesconto();
    const QString message = QStringLiteral("Item(s) retornado(s) para condicional com sucesso!");
    SomaRemovidos();
    MessageDlg(message, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
}

void TcadVendaF::ExcluirRemovidos()
{
    if (!tbRemovidoCondicional->Active() || tbRemovidoCondicional->IsEmpty()) return;
    if (CondAsk(QStringLiteral("Tem certeza que deseja os item selecionados?")) != mrYes) return;
    const std::vector<int> rows =
        CadVendaLinhasRules::Selecionadas(gridRemovidos->SelectedRows(), tbRemovidoCondicional->RecNo() - 1, true);
    const QList<QVariant> keys = LinhasColuna(tbRemovidoCondicional, rows);
    for (int r : gridRemovidos->SelectedRows()) gridRemovidos->SelectRow(r, false);
    for (const QVariant& key : keys)
        if (tbRemovidoCondicional->Locate(QStringLiteral("COD_VENDAITEM"), key)) tbRemovidoCondicional->Delete();
    SomaRemovidos();
}
