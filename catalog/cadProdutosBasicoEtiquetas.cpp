// The registration screen's labels: its own layouts for a saved product and for a purchase's
// items, the shared product-label routine, and the label printer settings.

#include "catalog/EtiquetasCadastro.h"
#include "catalog/SelecionaEtiquetaU.h"
#include "catalog/cadCompraEtiquetaU.h"
#include "catalog/cadConfiguraEtiquetaU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "core/Funcoes/FuncoesPromocao.h"
#include "platform/data/DBTables.h"
#include "platform/devices/RvdETQ.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"

namespace {

EtiquetasCadastro::TSettings ScreenLabelSettings(const TCadProdutosBasicoF& f)
{
    return {f.LabelPort, f.LabelModel, f.LabelsPerRow, f.LabelLeft, f.LabelTop};
}

// The receipt printer's shelf label; false when it is not part of the program yet.
bool ScreenShelfLabel(int count, const QString& barcode, const QString& name, double price)
{
    if (!FuncoesU::ShelfLabelPrinter()) {
        ShowMessage(QString::fromUtf8(FuncoesU::kShelfLabelUnavailable));
        return false;
    }
    FuncoesU::TShelfLabel label;
    label.Count = count;
    label.Code = barcode;
    label.Name = name;
    label.Price = rtl::FormatFloat(QStringLiteral("###,###,##0.00"), price);
    FuncoesU::ShelfLabelPrinter()(label);
    return true;
}

} // namespace

void TCadProdutosBasicoF::CapturaEtiqueta()
{
    const EtiquetasCadastro::TSettings s = EtiquetasCadastro::Capture(FuncoesU::CurrentLabelEnvironment().ConfigFile);
    LabelPort = s.Port;
    LabelModel = s.Model;
    LabelsPerRow = s.PerRow;
    LabelLeft = s.Left;
    LabelTop = s.Top;
}

void TCadProdutosBasicoF::PrintSavedProductLabel(const QString& name, rtl::Currency price, const QString& barcode)
{
    devices::TRvdETQ* etq = FuncoesU::CurrentLabelEnvironment().Printer;
    try {
        if (LabelModel == QLatin1String("CUPOM")) {
            ScreenShelfLabel(1, edtBarras->Text(), name, price.ToDouble());
            return;
        }
        if (!etq) return;
        const EtiquetasCadastro::TSettings s = ScreenLabelSettings(*this);
        EtiquetasCadastro::SetUp(*etq, s, EtiquetasCadastro::TRun::AfterSave);
        EtiquetasCadastro::Print(*etq, s, EtiquetasCadastro::TRun::AfterSave, name, price.ToDouble(), barcode, 1);
    } catch (...) {
        // A label that could not be printed does not undo the save.
        if (etq && etq->Ativo()) etq->Desativar();
    }
}

void TCadProdutosBasicoF::btnEtqCompraClick(TObject*)
{
    QString number;
    if (!InputQuery(QStringLiteral("Numero da Compra"), QStringLiteral("Nr.Compra"), number)) return;
    int document = 0;
    {
        TcadCompraEtiquetaF picker(this, tbProdutos->Database());
        picker.qryNotas->ParamByName(QStringLiteral("pNF")).SetAsString(number);
        picker.qryNotas->Open();
        picker.ShowModal();
        document = picker.ChosenDocument;
    }
    if (document < 1) return;
    QString quantity = QStringLiteral("1");
    if (!InputQuery(QStringLiteral("Quantidade de Etiquetas"), QStringLiteral("Qtde"), quantity)) return;
    const int count = rtl::StrToInt(quantity);
    SetActiveControl(nullptr);
    const std::vector<EtiquetasCadastro::TItem> items =
        EtiquetasCadastro::PurchaseItems(*tbProdutos->Database(), document);
    const EtiquetasCadastro::TSettings s = ScreenLabelSettings(*this);
    devices::TRvdETQ* etq = FuncoesU::CurrentLabelEnvironment().Printer;
    for (const EtiquetasCadastro::TItem& item : items) {
        if (LabelModel == QLatin1String("CUPOM")) {
            if (!ScreenShelfLabel(count, item.Barcode, item.Name, item.Price)) return;
            continue;
        }
        if (!etq) throw rtl::Exception(QStringLiteral("Impressora de etiquetas não disponível."));
        EtiquetasCadastro::SetUp(*etq, s, EtiquetasCadastro::TRun::Purchase);
        EtiquetasCadastro::Print(*etq, s, EtiquetasCadastro::TRun::Purchase, item.Name, item.Price, item.Barcode,
                                 count);
    }
}

void TCadProdutosBasicoF::btnEtiquetaCupomClick(TObject*)
{
    auto number = [this](const char* column) {
        return tbProdutos->FieldByName(QString::fromLatin1(column))->AsFloat();
    };
    const double wholesaleQuantity = number("PROD_QT_ATACADO");
    // A product without a wholesale quantity has no wholesale unit price.
    const double wholesaleUnit = wholesaleQuantity != 0 ? number("PROD_VLVENDA_ATACADO") / wholesaleQuantity : 0;
    FuncoesU::PrintProductLabels(
        FuncoesU::CurrentLabelEnvironment().CompanyLabelName, edtNome->Text(), edtCodigo->Text(), edtBarras->Text(),
        cbUnidade->Text(), rtl::Currency(wholesaleQuantity), rtl::Currency(number("VL_VENDA")),
        rtl::Currency(wholesaleUnit), tbProdutos->FieldByName(QStringLiteral("VALIDADE"))->AsInteger(), false);
}

void TCadProdutosBasicoF::btnEtiquetaA4Click(TObject*)
{
    const QString barcode = tbProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->AsString();
    TSelecionaEtiquetaF labels(this, db_);
    labels.LabelCode = barcode.size() == 13 || barcode.size() <= 6
                           ? barcode
                           : tbProdutos->FieldByName(QStringLiteral("CODIGO"))->AsString();
    labels.ProductId = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    labels.ShowModal();
}

void TCadProdutosBasicoF::btnConfigEtiquetaClick(TObject*)
{
    {
        TcadConfiguraEtiquetaF dialog(this, FuncoesU::CurrentLabelEnvironment().ConfigFile);
        dialog.ShowModal();
    }
    CapturaEtiqueta();
}

void TCadProdutosBasicoF::btnOfertaA4Click(TObject*) { PrintPoster(false); }

void TCadProdutosBasicoF::btnOfertaA4MeiaClick(TObject*) { PrintPoster(true); }

void TCadProdutosBasicoF::PrintPoster(bool halfPage)
{
    if (!tbProdutos->Active() || (tbProdutos->IsEmpty() && !Editing())) return;
    if (dadosF) dadosF->KeepEnterKey = true;
    struct TRelease {
        ~TRelease()
        {
            if (dadosF) dadosF->KeepEnterKey = false;
        }
    } release;
    QString message = QStringLiteral("OFERTA");
    if (!InputQuery(QStringLiteral("Oferta"), QStringLiteral("Mensagem"), message)) return;
    // The poster reads the product as stored: the row being edited is written first.
    if (Editing()) {
        for (TControl* c : std::initializer_list<TControl*>{edtNome, edtBarras, edtCodigo, edtVenda, edtCusto, edtQtde})
            if (auto* e = dynamic_cast<TDBEdit*>(c)) e->UpdateRecord();
        tbProdutos->Post();
        tbProdutos->Edit();
    }
    FuncoesU::PrintPromotionPoster(halfPage, false, false,
                                   tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(), message);
}
