#include "services/stays/cadProdutosHotelU.h"

#include "catalog/cadBuscaProdutoU.h"
#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/StaysHandover.h"

#include <QTableWidgetItem>

namespace {

namespace ConsumoTelaR = cadProdutosHotelRules;

const QString kConsumoFmtData = QStringLiteral("dd/MM/yyyy HH:mm");
const QString kConsumoFmtMoeda = QStringLiteral("###,###,##0.00");
constexpr int kConsumoColInicio = 0;
constexpr int kConsumoColQtde = 3;

QString ConsumoMoeda(rtl::Currency v) { return rtl::FormatCurr(kConsumoFmtMoeda, v); }

} // namespace

TcadProdutosHotelF::TcadProdutosHotelF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    SetName(QStringLiteral("cadProdutosHotelF"));
    SetCaption(QStringLiteral("Consumos"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    grdConsumo = new TStringGrid(this);
    grdConsumo->SetName(QStringLiteral("grdConsumo"));
    grdConsumo->SetBounds(8, 8, 744, 360);
    grdConsumo->SetColCount(7);
    grdConsumo->SetFixedCols(0);
    grdConsumo->SetRowCount(1);
    grdConsumo->SetOptions(grdConsumo->Options() | goEditing);
    const QStringList titulos{QStringLiteral("Início"),     QStringLiteral("Produto / Serviço"),
                              QStringLiteral("Vlr. Unit"),  QStringLiteral("Qtde"),
                              QStringLiteral("Vlr. Bruto"), QStringLiteral("Vlr. Desc."),
                              QStringLiteral("Vlr. Total")};
    const int larguras[] = {130, 250, 80, 60, 80, 70, 80};
    for (int i = 0; i < titulos.size(); ++i) {
        grdConsumo->SetCells(i, 0, titulos[i]);
        grdConsumo->SetColWidths(i, larguras[i]);
    }
    auto botao = [this](const char* nome, const QString& texto, int x) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(nome));
        b->SetCaption(texto);
        b->SetBounds(x, 378, 110, 32);
        return b;
    };
    btnAdicionar = botao("btnAdicionar", QStringLiteral("Adicionar"), 406);
    btnAlterar = botao("btnAlterar", QStringLiteral("Alterar"), 524);
    btnRemover = botao("btnRemover", QStringLiteral("Remover"), 642);

    // Typing stores the row when it is left; a refused row keeps the cursor.
    grdConsumo->OnSelectCell = [this](TObject*, int, int row, bool& pode) {
        if (loading_) return;
        if (row != linhaAtual_ && linhaAtual_ > 0 && !GravaLinha(linhaAtual_)) {
            pode = false;
            return;
        }
        linhaAtual_ = row;
    };
    grdConsumo->OnDblClick = [this](TObject* s) { btnAlterarClick(s); };
    btnAdicionar->OnClick = [this](TObject* s) { btnAdicionarClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnRemover->OnClick = [this](TObject* s) { btnRemoverClick(s); };
    OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            Close();
        }
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    SetClientSize(760, 420);
    DoCreate();
}

void TcadProdutosHotelF::FormShow(TObject*)
{
    const StaysScreens::TConsumption& c = StaysScreens::Consumption();
    if (c.Sale > 0) {
        Sale = c.Sale;
        Customer = c.Customer;
    }
    if (dadosF) {
        if (User == 0) User = dadosF->UserCode;
        TQuery* e = dadosF->qryEmpresa;
        TField* f = e && e->Active() ? e->FindField(QStringLiteral("EMPRESA_RAMOATIVIDADE")) : nullptr;
        if (f) Containers = f->AsString().trimmed() == QStringLiteral("CAÇAMBAS");
        if (f) Hotel = f->AsString().trimmed() == QLatin1String("HOTEL");
    }
    const ConsumoTelaR::TRights r = db_ ? ConsumoTelaR::Rights(*db_, User) : ConsumoTelaR::TRights{};
    btnAlterar->SetEnabled(r.Change);
    btnRemover->SetEnabled(r.Remove);
    Carrega();
}

void TcadProdutosHotelF::Carrega()
{
    loading_ = true;
    lines_ = db_ ? ConsumoTelaR::Lines(*db_, Sale) : std::vector<ConsumoTelaR::TLine>{};
    grdConsumo->SetRowCount(int(lines_.size()) + 1);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const ConsumoTelaR::TLine& l = lines_[i];
        const QStringList cells{l.Start.isValid() ? l.Start.toString(kConsumoFmtData) : QString(),
                                l.Servico,
                                ConsumoMoeda(l.Unit),
                                rtl::FloatToStr(l.Qtde),
                                ConsumoMoeda(l.Bruto),
                                ConsumoMoeda(l.Desconto),
                                ConsumoMoeda(l.Total)};
        const int row = int(i) + 1;
        for (int col = 0; col < cells.size(); ++col) {
            grdConsumo->SetCells(col, row, cells[col]);
            if (QTableWidgetItem* it = grdConsumo->item(row, col)) {
                // Only the start and the quantity are typed.
                if (col != kConsumoColInicio && col != kConsumoColQtde) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            }
        }
    }
    linhaAtual_ = lines_.empty() ? 0 : 1;
    if (linhaAtual_) grdConsumo->SetRow(1);
    loading_ = false;
}

bool TcadProdutosHotelF::GravaLinha(int row)
{
    if (!db_ || row < 1 || row > int(lines_.size())) return true;
    const ConsumoTelaR::TLine& l = lines_[size_t(row - 1)];
    const QString inicioTexto = grdConsumo->Cells(kConsumoColInicio, row).trimmed();
    const QDateTime inicio = inicioTexto.isEmpty() ? QDateTime() : QDateTime::fromString(inicioTexto, kConsumoFmtData);
    double qtde = 0;
    const bool qtdeOk = rtl::TryStrToFloat(grdConsumo->Cells(kConsumoColQtde, row).trimmed(), qtde) && qtde > 0;
    if (!qtdeOk || (!inicioTexto.isEmpty() && !inicio.isValid())) {
        MessageDlg(QStringLiteral("Valor inválido!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        return false;
    }
    if (inicio == l.Start && qtde == l.Qtde) return true;
    ConsumoTelaR::TStore s;
    s.Before = l;
    s.After = {l.Product, l.Servico, inicio, l.Unit, qtde, l.Desconto};
    // A change "Alterar" opened is logged with the description it had.
    s.LogChange = row == alterada_;
    const QString recusa = ConsumoTelaR::Store(*db_, s, {Sale, User, Now(), Customer});
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        return false;
    }
    // Stored and the totals refreshed: the list shows the line as stored.
    lines_[size_t(row - 1)] = [&] {
        for (const ConsumoTelaR::TLine& n : ConsumoTelaR::Lines(*db_, Sale))
            if (n.Line == l.Line) return n;
        return l;
    }();
    if (row == alterada_) alterada_ = 0;
    const ConsumoTelaR::TLine& n = lines_[size_t(row - 1)];
    loading_ = true;
    grdConsumo->SetCells(4, row, ConsumoMoeda(n.Bruto));
    grdConsumo->SetCells(6, row, ConsumoMoeda(n.Total));
    loading_ = false;
    return true;
}

void TcadProdutosHotelF::btnAdicionarClick(TObject*)
{
    if (!btnAdicionar->Enabled() || !db_ || Sale <= 0) return;
    btnAdicionar->SetEnabled(false);
    struct TReativa {
        TButton* b;
        ~TReativa() { b->SetEnabled(true); }
    } reativa{btnAdicionar};
    SaleDocumentSave::TConsumption c;
    {
        TcadBuscaProdutoF busca(nullptr, db_);
        busca.ShowModal();
        if (busca.ProductCode <= 0) return;
        c.Product = busca.ProductCode;
        c.Servico = busca.ProductName;
        c.Unit = busca.SalePrice;
    }
    QString qtde = QStringLiteral("1");
    double q = 0;
    for (;;) {
        if (!InputQuery(QStringLiteral("Consumos"), QStringLiteral("Quantidade:"), qtde)) return;
        if (rtl::TryStrToFloat(qtde.trimmed(), q) && q > 0) break;
        MessageDlg(QStringLiteral("Valor inválido!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
    }
    c.Qtde = q;
    // A hotel's line starts at the moment the date dialog handed over, else now.
    if (Hotel) {
        c.Start = Now();
        if (principalF && principalF->DataVendaEntregue > 0) {
            c.Start = rtl::DateTimeToQDateTime(principalF->DataVendaEntregue);
            principalF->DataVendaEntregue = 0;
        }
    }
    const QString recusa = ConsumoTelaR::AddLine(*db_, c, {Sale, User, Now(), Customer});
    if (!recusa.isEmpty()) MessageDlg(recusa, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
    Carrega();
}

void TcadProdutosHotelF::btnAlterarClick(TObject*)
{
    if (!btnAlterar->Enabled() || !db_) return;
    const int row = grdConsumo->Row();
    if (row < 1 || row > int(lines_.size())) return;
    if (ConsumoTelaR::Rights(*db_, User).Restricted) {
        if (!SenhaMaster::WantsAdministrator()) return;
        SenhaMaster::TBox box;
        box.Prompt = QStringLiteral("Senha master");
        box.Confirm = QStringLiteral("&Confirmar");
        box.Refusal = QStringLiteral("SENHA INVÁLIDA!");
        if (SenhaMaster::Ask(*db_, box, ConsumoTelaR::MasterCheck()) != SenhaMaster::TResult::Granted) return;
    }
    alterada_ = row;
    grdConsumo->SetCol(kConsumoColQtde);
    if (QTableWidgetItem* it = grdConsumo->item(row, kConsumoColQtde)) grdConsumo->editItem(it);
}

void TcadProdutosHotelF::btnRemoverClick(TObject*)
{
    if (!btnRemover->Enabled() || !db_) return;
    const int row = grdConsumo->Row();
    if (row < 1 || row > int(lines_.size())) return;
    const ConsumoTelaR::TLine l = lines_[size_t(row - 1)];
    const QString recusa = ConsumoTelaR::RemoveRefusal(l, Containers);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja EXCLUIR? "), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("ATENÇÃO"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    ConsumoTelaR::Remove(*db_, l, {Sale, User, Now(), Customer});
    Carrega();
}
