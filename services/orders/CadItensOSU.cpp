/*
 * Edits one service-order item directly in the row of the dataset behind dsOSItem, which must be
 * in insert or edit state for the handlers to change it. Leaving a box runs a round trip: Read
 * copies the row into a TItem, a routine of CadItensOSRules changes it, and Write stores it back
 * and redraws the boxes through Show. A product search feeds the same trip when the grid cursor
 * lands on a part. The flag loaded_ mutes focus moves, option storing and row choice while the
 * form or the search is being filled. Saving posts the row and appends the next item at once, so
 * closing cancels whatever row is still pending.
 */
#include "services/orders/CadItensOSU.h"

#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QDateTime>

namespace R = CadItensOSRules;

namespace {
const QString kMoney = QStringLiteral("###,###,##0.00");
const QString kPercent = QStringLiteral("###,###,##0.00");
// This pattern is 16 characters long, and the cut in ReadDateTime depends on that length; change
// both together.
const QString kDateTime = QStringLiteral("dd/MM/yyyy HH:mm");
// The panel ends at 580 (top 200, height 380), so the taller client height leaves room for the
// button row below it.
constexpr int kHeight = 335, kHeightProduct = 629, kTop = 30;

QString Money(rtl::Currency c) { return rtl::FormatCurr(kMoney, c); }

// Dots are dropped as thousands separators before the decimal comma is read: "1.234,50" becomes
// "1234,50" and then 1234.50. A dot therefore does not work as a decimal mark here; "12.50" reads
// as 1250.
rtl::Currency ReadMoney(const QString& text)
{
    return rtl::Currency(R::ReadNumber(QString(text).remove(QLatin1Char('.'))));
}

// A time of 0 stands for "not set" throughout this screen and shows as an empty box.
QString DateTimeText(rtl::TDateTime t) { return t > 0 ? rtl::DateTimeToQDateTime(t).toString(kDateTime) : QString(); }

// Text that does not match the pattern, an empty box included, gives 0, which Write turns into a
// null column.
rtl::TDateTime ReadDateTime(const QString& text)
{
    // Cut after the minutes; seconds are always 0.
    const QDateTime d = QDateTime::fromString(text.trimmed().left(16), kDateTime);
    return d.isValid() ? rtl::QDateTimeToDateTime(d) : 0;
}

// Seconds are dropped so that a stamped time equals what the box shows and what is read back from
// it.
rtl::TDateTime NowToTheMinute() { return R::ToMinutes(rtl::Now()); }
} // namespace

// The controls get their starting values before the handlers are attached further down, so filling
// them here sets off no rule. The dataset may be null when no data source is given.
TCadItensOSF::TCadItensOSF(QWidget* owner, TDataSource* dsOSItem, TDatabase* db)
    : TForm(owner), items_(dsOSItem ? dsOSItem->DataSet() : nullptr), ds_(dsOSItem), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("CadItensOSF"));
    SetCaption(QStringLiteral("O.S. - Serviços Efetuados"));
    SetClientSize(780, kHeight);
    // With key preview the form sees F2, F3 and F4 in FormKeyDown before the focused control does.
    SetKeyPreview(true);
    if (dadosF) {
        // Only an explicit "N" in an open user query forbids changing prices; a missing or closed
        // query, or another value in the column, allows it.
        MayChangePrice =
            !dadosF->qryUsuarios || !dadosF->qryUsuarios->Active() ||
            dadosF->qryUsuarios->FieldByName(QStringLiteral("ALTERAR_VL_PRODUTO"))->AsString() != QLatin1String("N");
        MaxDiscount = dadosF->MaxDiscount;
        Settings = dadosF->tbconfiguracoes;
    }

    auto label = [](QWidget* parent, const QString& caption, int x, int y, int w) {
        return vcl::MakeLabel(parent, caption, {x, y, w, 18});
    };
    // The caption sits at y and the box 18 below it, so callers pass the caption's position, not
    // the box's.
    auto edit = [&label](QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
        label(parent, caption, x, y, w);
        auto* e = new TEdit(parent);
        e->SetName(QLatin1String(name));
        e->SetBounds(x, y + 18, w, 24);
        return e;
    };
    auto button = [](QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
        auto* b = new TButton(parent);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, y, w, 26);
        return b;
    };

    rgTipo = new TRadioGroup(this);
    rgTipo->SetName(QStringLiteral("rgTipo"));
    rgTipo->SetCaption(QStringLiteral("Tipo"));
    // The button order must stay that of R::Kinds(), because ItemIndex is used as an index into
    // that list and is stored as the preset kind.
    for (const char* t : {"&Serviço", "&Mão de Obra", "&Deslocamento", "&Produto"})
        rgTipo->Items().Add(QString::fromUtf8(t));
    rgTipo->SetColumns(4);
    rgTipo->SetBounds(10, 5, 440, 46);
    rgCobranca = new TRadioGroup(this);
    rgCobranca->SetName(QStringLiteral("rgCobranca"));
    rgCobranca->SetCaption(QStringLiteral("Tipo Cobrança"));
    // The order must match the billings lists in rgTipoClick and rgCobrancaClick. The time boxes
    // also test index 1 for hourly and index 2 for kilometres directly.
    for (const char* t : {"Por Ser&viço", "Por &Hora", "Por &KM"}) rgCobranca->Items().Add(QString::fromUtf8(t));
    rgCobranca->SetColumns(3);
    rgCobranca->SetBounds(460, 5, 310, 46);

    lblDescricao = label(this, QStringLiteral("Descrição*"), 10, 56, 417);
    edtDescricao = new TEdit(this);
    edtDescricao->SetName(QStringLiteral("edtDescricao"));
    edtDescricao->SetCharCase(ecUpperCase);
    // The same limit of 100 is applied with left(100) when a product's name becomes the
    // description.
    edtDescricao->SetMaxLength(100);
    edtDescricao->SetBounds(10, 74, 417, 24);
    edtQtde = edit(this, "edtQtde", QStringLiteral("Qtde*"), 437, 56, 60);
    edtVlUnit = edit(this, "edtVlUnit", QStringLiteral("Vlr. Unit*"), 507, 56, 120);
    lblValor = label(this, QStringLiteral("Valor*"), 637, 56, 133);
    edtValor = new TEdit(this);
    edtValor->SetName(QStringLiteral("edtValor"));
    edtValor->SetBounds(637, 74, 133, 24);
    lblInicio = label(this, QStringLiteral("Início Serviço"), 10, 104, 180);
    edtInicio = new TEdit(this);
    edtInicio->SetName(QStringLiteral("edtInicio"));
    edtInicio->SetBounds(10, 122, 180, 24);
    lblFim = label(this, QStringLiteral("Fim Serviço"), 200, 104, 180);
    edtFim = new TEdit(this);
    edtFim->SetName(QStringLiteral("edtFim"));
    edtFim->SetBounds(200, 122, 180, 24);
    lblTempo = label(this, QStringLiteral("Tempo Serviço"), 390, 104, 120);
    edtTempo = new TEdit(this);
    edtTempo->SetName(QStringLiteral("edtTempo"));
    edtTempo->SetReadOnly(true);
    edtTempo->SetText(QStringLiteral("00:00"));
    edtTempo->SetBounds(390, 122, 120, 24);
    lblValorHora = label(this, QStringLiteral("Valor da Hora*"), 520, 104, 130);
    edtValorHora = new TEdit(this);
    edtValorHora->SetName(QStringLiteral("edtValorHora"));
    edtValorHora->SetBounds(520, 122, 130, 24);

    label(this, QStringLiteral("Técnico responsável"), 10, 152, 300);
    cbTecnico = new TComboBox(this);
    cbTecnico->SetName(QStringLiteral("cbTecnico"));
    cbTecnico->SetStyle(csDropDownList);
    cbTecnico->SetBounds(10, 170, 360, 24);
    btnNovoTecnico = button(this, "btnNovoTecnico", QStringLiteral("&Novo"), 375, 169, 60);
    edtPcComissao = edit(this, "edtPcComissao", QStringLiteral("Comissão (%)"), 445, 152, 100);
    edtPcComissao->SetText(QStringLiteral("0,00"));
    edtComissao = edit(this, "edtComissao", QStringLiteral("Comissão (R$)"), 555, 152, 120);

    pnlProduto = new TPanel(this);
    pnlProduto->SetName(QStringLiteral("pnlProduto"));
    pnlProduto->SetBounds(0, 200, 780, 380);
    edtBusca = edit(pnlProduto, "edtBusca", QStringLiteral("Pesquisa"), 10, 4, 380);
    edtBusca->SetCharCase(ecUpperCase);
    rbContenha = new TRadioButton(pnlProduto);
    rbContenha->SetCaption(QStringLiteral("Contenha..."));
    rbContenha->SetBounds(400, 24, 100, 20);
    rbIniciaCom = new TRadioButton(pnlProduto);
    rbIniciaCom->SetCaption(QStringLiteral("Inicia com..."));
    rbIniciaCom->SetBounds(500, 24, 110, 20);
    rbIniciaCom->SetChecked(true);
    chkIncremental = new TCheckBox(pnlProduto);
    chkIncremental->SetCaption(QStringLiteral("Incremental"));
    chkIncremental->SetBounds(615, 24, 110, 20);
    chkEnterIncluir = new TCheckBox(pnlProduto);
    chkEnterIncluir->SetCaption(QStringLiteral("Incluir 1 Produto ao pressionar &enter sobre ele"));
    chkEnterIncluir->SetBounds(10, 50, 380, 20);
    chkPassarLeitor = new TCheckBox(pnlProduto);
    chkPassarLeitor->SetCaption(QStringLiteral("Vender 1 produto ao passar o leitor de código de barras"));
    // Hidden, yet FormShow loads its setting and StoreOptions writes it back, so the stored choice
    // survives a visit to this screen.
    chkPassarLeitor->SetVisible(false);
    btnNovoProduto = button(pnlProduto, "btnNovoProduto", QStringLiteral("&Novo"), 700, 46, 70);
    qryProdutos = new TQuery(db_);
    dsProdutos = new TDataSource(qryProdutos);
    grdProdutos = new TDBGrid(pnlProduto);
    grdProdutos->SetName(QStringLiteral("grdProdutos"));
    grdProdutos->SetDataSource(dsProdutos);
    grdProdutos->SetReadOnly(true);
    // Whole rows: Tab then leaves the list for the quantity and the prices.
    grdProdutos->SetOptions((grdProdutos->Options() | dgRowSelect) & ~dgEditing);
    grdProdutos->SetBounds(10, 74, 760, 200);
    // The columns a person reads, captioned; the query's other columns serve the item.
    grdProdutos->AddColumn(QStringLiteral("COD_BARRAS"), QStringLiteral("Cód. Barras"), 110);
    grdProdutos->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 290);
    grdProdutos->AddColumn(QStringLiteral("FABRICANTE"), QStringLiteral("Fabricante"), 120);
    grdProdutos->AddColumn(QStringLiteral("UNIDADE"), QStringLiteral("Un."), 40);
    grdProdutos->AddColumn(QStringLiteral("QT_ESTOQUE"), QStringLiteral("Estoque"), 70);
    grdProdutos->AddColumn(QStringLiteral("VL_VENDA"), QStringLiteral("Vlr. Venda"), 90);
    lblContador = label(pnlProduto, QStringLiteral("00000000"), 690, 278, 80);
    edtQtdeVendida = edit(pnlProduto, "edtQtdeVendida", QStringLiteral("Qtde Vendida*"), 10, 296, 100);
    edtVlUnitario = edit(pnlProduto, "edtVlUnitario", QStringLiteral("Vlr. Unitário"), 120, 296, 120);
    edtTotalBruto = edit(pnlProduto, "edtTotalBruto", QStringLiteral("Total Bruto"), 250, 296, 120);
    edtDescValor = edit(pnlProduto, "edtDescValor", QStringLiteral("Desc. (R$)"), 380, 296, 110);
    edtDescPc = edit(pnlProduto, "edtDescPc", QStringLiteral("Desc. (%)"), 500, 296, 100);
    edtDescPc->SetText(QStringLiteral("0,00"));
    edtTotalLiquido = edit(pnlProduto, "edtTotalLiquido", QStringLiteral("Total Líquido"), 610, 296, 160);

    // A key-down event arrives before the box's text has changed. The search therefore waits for
    // this one-millisecond timer, by which time the typed character is in edtBusca.
    Timer3 = new TTimer(this);
    Timer3->SetEnabled(false);
    Timer3->SetInterval(1);
    Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };

    // The top of 0 is provisional; ApplyProductLayout places both buttons at the bottom of the
    // current client height.
    btnSalvar = button(this, "btnSalvar", QStringLiteral("F4 - Salvar"), 480, 0, 140);
    btnSair = button(this, "btnSair", QStringLiteral("F3 - Sair / Cancelar"), 630, 0, 140);
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnSair->OnClick = [this](TObject*) { Close(); };

    // ---- events --------------------------------------------------------------------------
    rgTipo->OnClick = [this](TObject* s) { rgTipoClick(s); };
    rgCobranca->OnClick = [this](TObject* s) { rgCobrancaClick(s); };
    // Each exit handler parses its own box and takes the other values from the row. A rule thus
    // works on the last accepted values, not on half-typed text elsewhere.
    edtQtde->OnExit = [this](TObject*) {
        R::TItem it = Read();
        R::ServiceQuantityTyped(it, edtQtde->Text());
        Write(it);
    };
    edtVlUnit->OnExit = [this](TObject*) {
        R::TItem it = Read();
        R::ServiceUnitTyped(it, ReadMoney(edtVlUnit->Text()));
        Write(it);
    };
    edtValor->OnExit = [this](TObject* s) { edtValorExit(s); };
    for (TEdit* e : {edtInicio, edtFim}) {
        e->OnExit = [this](TObject*) { TimesExit(); };
        e->OnKeyDown = [this, e](TObject*, Word& k, TShiftState) {
            // Delete, or Backspace in an empty box, stamps the current minute for hourly work. In
            // a kilometre box the key just moves on and leaves the text as it was.
            if (k == VK_DELETE || (k == VK_BACK && e->Text().trimmed().isEmpty())) {
                if (rgCobranca->ItemIndex() == 1) e->SetText(DateTimeText(NowToTheMinute()));
                k = 0;
                // Moving the focus makes the box's exit handler run, and that is how the stamped
                // time reaches the row.
                SelectNext(e, true, true);
            }
        };
    }
    // The rate box serves both hours and kilometres, so TimesExit decides by the row's billing.
    edtValorHora->OnExit = [this](TObject*) { TimesExit(); };
    // Works back from the distance to the final reading before the value is computed: initial 1200
    // and distance 35 give a final 1235. Under the other billings this box shows a worked time,
    // which must not be read as a distance.
    edtTempo->OnExit = [this](TObject*) {
        if (rgCobranca->ItemIndex() != 2) return;
        R::TItem it = Read();
        it.KmRodada = R::ReadNumber(edtTempo->Text());
        it.KmFinal = it.KmInicial + it.KmRodada;
        R::KmChanged(it);
        Write(it);
    };
    cbTecnico->OnChange = [this](TObject*) { TechnicianChanged(); };
    // A drop-down list cannot be blanked by typing, so Delete is the way to remove the technician.
    // TechnicianChanged is called here to carry the empty choice to the row.
    cbTecnico->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            cbTecnico->SetItemIndex(-1);
            TechnicianChanged();
        }
    };
    // The list is reloaded when Open reports success, and LoadTechnicians then selects the row's
    // technician again under his new position.
    btnNovoTecnico->OnClick = [this](TObject*) {
        if (principalF && PrincipalScreens::Open(QStringLiteral("TCadFuncionariosF"), *principalF)) LoadTechnicians();
    };
    // Percentage and amount are a pair tied to the net value: typing 5 on a value of 200,00 gives
    // 10,00. The handler of edtComissao goes the other way, from 10,00 back to 5.
    edtPcComissao->OnExit = [this](TObject*) {
        R::TItem it = Read();
        it.PcComissao = R::ReadCommissionPercent(edtPcComissao->Text());
        it.Comissao = R::CommissionOf(it.Valor, it.PcComissao);
        Write(it);
    };
    edtComissao->OnExit = [this](TObject*) {
        R::TItem it = Read();
        it.Comissao = ReadMoney(edtComissao->Text());
        it.PcComissao = R::CommissionPercent(it.Comissao, it.Valor);
        Write(it);
    };

    edtBusca->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtBuscaKeyDown(s, k, sh); };
    // The shared flag is raised just while the search box has the focus, because edtBuscaKeyDown
    // gives Enter its own meaning there. It must be lowered on leaving, since other screens see
    // the same dadosF.
    edtBusca->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    edtBusca->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    for (TControl* c :
         std::initializer_list<TControl*>{rbContenha, rbIniciaCom, chkIncremental, chkEnterIncluir, chkPassarLeitor})
        c->OnClick = [this](TObject*) { StoreOptions(); };
    // Moving through the grid chooses the part under the cursor. RunSearch lowers loaded_ while it
    // opens the query, so the scrolls of opening do not count as choices.
    qryProdutos->AfterScroll = [this](TDataSet*) {
        if (loaded_) ProductRowChosen();
    };
    // The cursor's row has already been put into the item by AfterScroll or RunSearch, so Enter
    // can save straight away. The key is zeroed so that the grid does not act on it as well.
    grdProdutos->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && chkEnterIncluir->Checked()) {
            k = 0;
            btnSalvarClick(btnSalvar);
        } else if (k == VK_ESCAPE) {
            k = 0;
            edtBusca->SetFocus();
        }
    };
    btnNovoProduto->OnClick = [this](TObject*) {
        {
            // The inner block destroys the form before the search runs again, and the repeated
            // search lets a product just registered appear in the grid.
            TCadProdutosBasicoF form(nullptr, db_);
            form.ShowModal();
        }
        RunSearch();
    };
    edtQtdeVendida->OnExit = [this](TObject*) {
        R::TItem it = Read();
        // The order matters in the part handlers: first the typed change, then the minimum price,
        // which may force another net value, and last the commission, which is taken from the
        // final net.
        R::PartQuantityTyped(it, edit_, edtQtdeVendida->Text());
        double pc = -1;
        if (R::EnforceMinimum(it, CurrentProduct(), &pc)) MessageDlg(R::BelowMinimumMessage(), mtInformation, {mbOK});
        R::CommissionAfterPartChange(it);
        Write(it);
    };
    // Shared by the money and the percentage box, with the flag telling which one was left. The
    // two handlers below hold copies of this lambda, so it outlives the constructor.
    auto discount = [this](bool percent) {
        R::TItem it = Read();
        // The keypad answers whether it was refused; the rules ask whether it was granted.
        auto authorise = [] {
            return !ExecutaSenhaTeclado(QStringLiteral("SUPERVISOR"), QStringLiteral("DESCONTO EXCEDIDO"));
        };
        const R::TDiscount d =
            percent ? R::PartDiscountPercent(it, edit_, R::ReadNumber(edtDescPc->Text()), MaxDiscount, authorise)
                    : R::PartDiscountMoney(it, edit_, ReadMoney(edtDescValor->Text()), MaxDiscount, authorise);
        if (!d.Message.isEmpty()) MessageDlg(d.Message, mtInformation, {mbOK});
        // The floor and the minimum come after the discount because either can change the price it
        // left. The percentage starts from the discount's result, and EnforceMinimum may replace
        // it with the one that fits the forced price.
        R::PriceFloor(it, CurrentProduct(), MayChangePrice);
        double pc = d.Percent;
        if (R::EnforceMinimum(it, CurrentProduct(), &pc)) MessageDlg(R::BelowMinimumMessage(), mtInformation, {mbOK});
        R::CommissionAfterPartChange(it);
        Write(it);
        // Show does not fill the percentage box, so it is set here, after Write has redrawn the
        // others.
        edtDescPc->SetText(rtl::FormatFloat(kPercent, pc));
        // The focus returns last, to the box that was left, so that a refused discount can be
        // typed again.
        if (d.Refused) (percent ? edtDescPc : edtDescValor)->SetFocus();
    };
    edtDescValor->OnExit = [discount](TObject*) { discount(false); };
    edtDescPc->OnExit = [discount](TObject*) { discount(true); };
    // The product under the cursor supplies the sale price used as the floor when the user may not
    // change prices, and the minimum price checked right after.
    edtVlUnitario->OnExit = [this](TObject*) {
        R::TItem it = Read();
        R::PartUnitTyped(it, edit_, ReadMoney(edtVlUnitario->Text()), CurrentProduct(), MayChangePrice);
        if (R::EnforceMinimum(it, CurrentProduct())) MessageDlg(R::BelowMinimumMessage(), mtInformation, {mbOK});
        R::CommissionAfterPartChange(it);
        Write(it);
    };
    edtTotalBruto->OnExit = [this](TObject*) {
        R::TItem it = Read();
        R::PartGrossTyped(it, edit_, ReadMoney(edtTotalBruto->Text()), CurrentProduct(), MayChangePrice);
        if (R::EnforceMinimum(it, CurrentProduct())) MessageDlg(R::BelowMinimumMessage(), mtInformation, {mbOK});
        R::CommissionAfterPartChange(it);
        Write(it);
    };
    // The typed text is not read: the net is worked out from the row, and Write puts the result
    // back over whatever was entered.
    edtTotalLiquido->OnExit = [this](TObject*) {
        R::TItem it = Read();
        R::PartNetTyped(it);
        Write(it);
    };

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TCadItensOSF::~TCadItensOSF() = default;

// ---- the row -----------------------------------------------------------------------------

R::TItem TCadItensOSF::Read() const
{
    // The row is the source, not the boxes; typed text enters an item only through the handler
    // that parses it.
    R::TItem it;
    auto f = [this](const char* n) { return items_->FieldByName(QLatin1String(n)); };
    it.TipoServico = f("TIPO_SERVICO")->AsString();
    it.TipoCobranca = f("TIPO_COBRANCA")->AsString();
    it.CodFuncionario = f("COD_FUNCIONARIO")->AsInteger();
    it.CodProduto = f("COD_PRODUTO")->AsInteger();
    // A null quantity counts as 1, while a stored 0 stays 0.
    it.Quantidade = f("QUANTIDADE")->IsNull() ? 1 : f("QUANTIDADE")->AsFloat();
    it.VlUnit = f("VL_UNIT")->AsCurrency();
    it.VlBruto = f("VL_BRUTO")->AsCurrency();
    it.Desconto = f("DESCONTO")->AsCurrency();
    it.Valor = f("VALOR")->AsCurrency();
    it.ValorPorHora = f("VALOR_POR_HORA")->AsCurrency();
    it.Comissao = f("COMISSAO")->AsCurrency();
    it.VlCusto = f("VL_CUSTO")->AsCurrency();
    it.PcComissao = f("PC_COMISSAO")->AsFloat();
    it.KmInicial = f("KM_INICIAL")->AsFloat();
    it.KmFinal = f("KM_FINAL")->AsFloat();
    it.KmRodada = f("KM_RODADA")->AsFloat();
    // Null dates become 0 and Write clears a 0 again, so an unset date survives the round trip as
    // null.
    it.DtInicio = f("DT_INICIO")->IsNull() ? 0 : f("DT_INICIO")->AsDateTime();
    it.DtFim = f("DT_FIM")->IsNull() ? 0 : f("DT_FIM")->AsDateTime();
    it.TempoBase = f("TEMPOBASE")->IsNull() ? 0 : f("TEMPOBASE")->AsDateTime();
    it.Tempo = f("TEMPO")->AsString();
    return it;
}

// Stores the whole item, so pass one that came from Read or NewItem; a partly filled TItem would
// overwrite the other columns with its defaults. The description is not part of TItem and is set
// separately by the callers.
void TCadItensOSF::Write(const R::TItem& it)
{
    auto f = [this](const char* n) { return items_->FieldByName(QLatin1String(n)); };
    auto text = [&f](const char* n, const QString& v) { v.isEmpty() ? f(n)->Clear() : f(n)->SetAsString(v); };
    // Code 0 means "none" and is stored as null, so no row refers to a technician or product
    // numbered 0.
    auto code = [&f](const char* n, int v) { v > 0 ? f(n)->SetAsInteger(v) : f(n)->Clear(); };
    auto when = [&f](const char* n, rtl::TDateTime v) { v > 0 ? f(n)->SetAsDateTime(v) : f(n)->Clear(); };
    text("TIPO_SERVICO", it.TipoServico);
    text("TIPO_COBRANCA", it.TipoCobranca);
    code("COD_FUNCIONARIO", it.CodFuncionario);
    code("COD_PRODUTO", it.CodProduto);
    f("QUANTIDADE")->SetAsFloat(it.Quantidade);
    f("VL_UNIT")->SetAsCurrency(it.VlUnit);
    f("VL_BRUTO")->SetAsCurrency(it.VlBruto);
    f("DESCONTO")->SetAsCurrency(it.Desconto);
    f("VALOR")->SetAsCurrency(it.Valor);
    f("VALOR_POR_HORA")->SetAsCurrency(it.ValorPorHora);
    f("COMISSAO")->SetAsCurrency(it.Comissao);
    f("VL_CUSTO")->SetAsCurrency(it.VlCusto);
    f("PC_COMISSAO")->SetAsFloat(it.PcComissao);
    f("KM_INICIAL")->SetAsFloat(it.KmInicial);
    f("KM_FINAL")->SetAsFloat(it.KmFinal);
    f("KM_RODADA")->SetAsFloat(it.KmRodada);
    when("DT_INICIO", it.DtInicio);
    when("DT_FIM", it.DtFim);
    // Unlike the two dates, this column is not cleared at 0; it keeps its previous content until a
    // positive time replaces it.
    if (it.TempoBase > 0) f("TEMPOBASE")->SetAsDateTime(it.TempoBase);
    text("TEMPO", it.Tempo);
    Show(it);
}

// Fills the boxes of both layouts, so switching between service and part needs no second refresh.
// Setting text is not leaving a box, so the exit rules do not run again.
void TCadItensOSF::Show(const R::TItem& it)
{
    edtQtde->SetText(rtl::FloatToStr(it.Quantidade));
    edtQtdeVendida->SetText(rtl::FloatToStr(it.Quantidade));
    edtVlUnit->SetText(Money(it.VlUnit));
    edtVlUnitario->SetText(Money(it.VlUnit));
    edtTotalBruto->SetText(Money(it.VlBruto));
    edtDescValor->SetText(Money(it.Desconto));
    edtValor->SetText(Money(it.Valor));
    edtTotalLiquido->SetText(Money(it.Valor));
    edtComissao->SetText(Money(it.Comissao));
    edtPcComissao->SetText(rtl::FormatFloat(kPercent, it.PcComissao));
    edtValorHora->SetText(Money(it.ValorPorHora));
    // Start, end and time boxes are shared: kilometre readings for travel, dates for hourly work.
    // For other billings their text is left alone.
    if (it.TipoCobranca == R::kPorKm) {
        edtInicio->SetText(rtl::FloatToStr(it.KmInicial));
        edtFim->SetText(rtl::FloatToStr(it.KmFinal));
        edtTempo->SetText(rtl::FloatToStr(it.KmRodada));
    } else if (it.TipoCobranca == R::kPorHora) {
        // The time box is not filled for hourly work; TimesExit and rgCobrancaClick set it after
        // Write, which lets TimesExit leave an invalid mark there.
        edtInicio->SetText(DateTimeText(it.DtInicio));
        edtFim->SetText(DateTimeText(it.DtFim));
    }
}

void TCadItensOSF::LoadTechnicians()
{
    // The names in the combo and the codes in technicians_ are parallel lists, so they must be
    // cleared and filled together and in the same order.
    cbTecnico->Items().Clear();
    technicians_.clear();
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral(
        "select cod_funcionario, nm_funcionario from funcionario where func_status = 'ATIVO' order by nm_funcionario"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cbTecnico->Items().Add(q.Fields(1)->AsString());
        technicians_ << q.Fields(0)->AsInteger();
    }
    // With codes 7, 12 and 31, technician 12 selects index 1. A technician no longer active is not
    // in the list: indexOf gives -1 and the combo shows nobody, while the row keeps the code.
    if (items_)
        cbTecnico->SetItemIndex(
            int(technicians_.indexOf(items_->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger())));
}

void TCadItensOSF::TechnicianChanged()
{
    R::TItem it = Read();
    // No selection gives code 0, which Write stores as null.
    it.CodFuncionario = cbTecnico->ItemIndex() >= 0 ? technicians_.value(cbTecnico->ItemIndex()) : 0;
    if (it.CodFuncionario > 0) {
        // The rate depends on the kind of item as well as on the technician, so a kind change on a
        // new item repeats this lookup in rgTipoClick.
        it.PcComissao = R::CommissionPercentOf(it.TipoServico, R::LoadEmployeeRates(*db_, it.CodFuncionario));
        it.Comissao = R::CommissionOf(it.Valor, it.PcComissao);
    } else {
        it.PcComissao = 0;
        it.Comissao = rtl::Currency();
    }
    Write(it);
}

// Takes the product under the grid cursor, which need not be the item's own product. With a closed
// or empty query the result has Code 0, which callers test to mean "no product".
R::TProduct TCadItensOSF::CurrentProduct() const
{
    R::TProduct p;
    if (!qryProdutos->Active() || qryProdutos->IsEmpty()) return p;
    p.Code = qryProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    p.Name = qryProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
    p.ValorFixo = qryProdutos->FieldByName(QStringLiteral("VALOR_FIXO"))->AsString();
    p.Custo = qryProdutos->FieldByName(QStringLiteral("CUSTO"))->AsCurrency();
    p.VlVenda = qryProdutos->FieldByName(QStringLiteral("VL_VENDA"))->AsCurrency();
    p.VlVendaMinimo = qryProdutos->FieldByName(QStringLiteral("VL_VENDA_MINIMO"))->AsCurrency();
    p.PcLucro = qryProdutos->FieldByName(QStringLiteral("PC_LUCRO"))->AsFloat();
    return p;
}

// ---- showing and layout ---------------------------------------------------------------------

void TCadItensOSF::ApplyProductLayout(bool product)
{
    pnlProduto->SetVisible(product);
    // The width is kept and just the height changes. The buttons sit 34 above the bottom edge: at
    // 595 with the product panel, at 301 without it.
    SetClientSize(ClientWidth(), product ? kHeightProduct : kHeight);
    btnSalvar->SetTop((product ? kHeightProduct : kHeight) - 34);
    btnSair->SetTop(btnSalvar->Top());
    lblDescricao->SetCaption(product ? QStringLiteral("Descrição") : QStringLiteral("Descrição*"));
    // A part gets its description from the product and its figures from the panel, so the upper
    // boxes are locked. btnSalvarClick relies on this state to know whether the description was
    // typed.
    for (TEdit* e : {edtDescricao, edtQtde, edtVlUnit, edtValor}) e->SetEnabled(!product);
}

void TCadItensOSF::FormShow(TObject*)
{
    SetTop(kTop);
    // This must precede the test near the end that locks the technician combo, because that test
    // looks at the selection made here.
    LoadTechnicians();
    if (dadosF) dadosF->KeepEnterKey = false;
    ApplyProductLayout(false);
    // A changed item starts from the unit price already agreed in its row, not from the product's
    // current price.
    if (!NewItem) edit_.Price = items_->FieldByName(QStringLiteral("VL_UNIT"))->AsCurrency();
    else if (MayChangePrice) {
        R::TItem it = Read();
        // A new item starts with zero prices, so a part chosen later fills them. Unit price and
        // gross are open for typing and the net stays locked as their result.
        it.VlBruto = it.VlUnit = it.Desconto = it.Valor = rtl::Currency();
        edit_.Price = rtl::Currency();
        Write(it);
        edtTotalBruto->SetEnabled(true);
        edtVlUnitario->SetEnabled(true);
        edtTotalLiquido->SetEnabled(false);
    }
    // Without a stored setting the new item is of the first kind.
    QString group = QStringLiteral("0");
    if (Settings && Settings->Active()) {
        auto yes = [this](const char* n) {
            return Settings->FieldByName(QLatin1String(n))->AsString() == QLatin1String("S");
        };
        // "Starts with" is also the choice when neither search option is stored as "S", so one of
        // the two is marked.
        rbIniciaCom->SetChecked(yes("OSITEM_INICIARCOM") || !yes("OSITEM_CONTENHA"));
        rbContenha->SetChecked(yes("OSITEM_CONTENHA"));
        chkIncremental->SetChecked(yes("OSITEM_INCREMENTAL"));
        chkEnterIncluir->SetChecked(yes("OSITEM_ENTERINCLUIR"));
        chkPassarLeitor->SetChecked(yes("OSITEM_PASSARLEITOR"));
        if (!Settings->FieldByName(QStringLiteral("OSITEM_GROUP1"))->IsNull())
            group = Settings->FieldByName(QStringLiteral("OSITEM_GROUP1"))->AsString();
    }
    const QString kind =
        NewItem ? R::KindOfIndex(group) : items_->FieldByName(QStringLiteral("TIPO_SERVICO"))->AsString();
    rgTipo->SetItemIndex(R::KindIndex(kind));
    // Called directly so that layout, offered billings and row agree with the chosen kind before
    // the form is used.
    rgTipoClick(rgTipo);
    // rgTipoClick returns early on a row in browse state, so the boxes are filled here for that
    // case too.
    Show(Read());
    // A technician already set, by the order or by the item, is locked; the combo is open just
    // when nobody is selected.
    cbTecnico->SetEnabled(cbTecnico->ItemIndex() < 0);
    (kind == R::kProduto ? edtBusca : edtDescricao)->SetFocus();
    // Raised last: until here the clicks above neither store options nor move the focus, and an
    // item being changed keeps its times.
    loaded_ = true;
}

// Switches the item to another kind: adjusts the billing, the layout and the values that no longer
// apply, then lets rgCobrancaClick arrange the billing boxes. FormShow also calls it to set up the
// first kind.
void TCadItensOSF::rgTipoClick(TObject*)
{
    // A row in browse state cannot be written, and without a chosen kind there is nothing to
    // apply.
    if (!items_ || items_->State() == dsBrowse || rgTipo->ItemIndex() < 0) return;
    const QString kind = R::Kinds().value(rgTipo->ItemIndex());
    R::TItem it = Read();
    // Taken before the kind is overwritten, since leaving a part needs its own reset below.
    const bool wasProduct = it.TipoServico == R::kProduto;
    it.TipoServico = kind;
    it.TipoCobranca = R::BillingAfterKindChange(kind, it.TipoCobranca);
    const QStringList offered = R::BillingsOf(kind);
    static const QStringList billings = {R::kPorServico, R::kPorHora, R::kPorKm};
    for (int i = 0; i < rgCobranca->ButtonCount(); ++i)
        rgCobranca->Button(i)->setEnabled(offered.contains(billings.value(i)));
    if (kind == R::kProduto) {
        ApplyProductLayout(true);
        // Only a new item is reset; a saved part opened for change keeps its quantity and price.
        if (NewItem) {
            it.Quantidade = 1;
            it.VlUnit = it.Valor = rtl::Currency();
        }
        if (loaded_) edtBusca->SetFocus();
    } else if (wasProduct || pnlProduto->isVisible()) {
        // Reached when the row held a part or the panel is still showing. A service opened for
        // change meets neither condition, so its values are not reset.
        ApplyProductLayout(false);
        it.Quantidade = 1;
        it.VlUnit = it.Valor = rtl::Currency();
        it.CodProduto = 0;
    }
    // A new item's technician, preset or chosen, earns the rate of the item's kind.
    if (NewItem && it.CodFuncionario > 0) {
        it.PcComissao = R::CommissionPercentOf(kind, R::LoadEmployeeRates(*db_, it.CodFuncionario));
        it.Comissao = R::CommissionOf(it.Valor, it.PcComissao);
    }
    // The row must be written before the billing is handled, because rgCobrancaClick reads it
    // afresh and would otherwise see the old kind. The local item is out of date after that call
    // and must not be written again.
    Write(it);
    rgCobranca->SetItemIndex(int(billings.indexOf(it.TipoCobranca)));
    rgCobrancaClick(rgCobranca);
    StoreOptions();
}

// Arranges the boxes for the chosen billing and stores it. Kilometres and hours share the same
// boxes, so captions and contents change together.
void TCadItensOSF::rgCobrancaClick(TObject*)
{
    if (!items_ || items_->State() == dsBrowse) return;
    R::TItem it = Read();
    static const QStringList billings = {R::kPorServico, R::kPorHora, R::kPorKm};
    const QString billing = rgCobranca->ItemIndex() >= 0 ? billings.value(rgCobranca->ItemIndex()) : QString();
    // The billing boxes do not apply to a part, so its row and layout stay as rgTipoClick left
    // them.
    if (it.TipoServico == R::kProduto) return;
    const bool service = billing == R::kPorServico;
    for (TEdit* e : {edtInicio, edtFim, edtValorHora}) {
        e->SetEnabled(!service);
        e->SetTabStop(!service);
    }
    edtQtde->SetVisible(service);
    edtVlUnit->SetVisible(service);
    // Hiding quantity and unit price frees their room, and the description widens from 417 to 553
    // to use it.
    edtDescricao->SetWidth(service ? 417 : 553);
    // For hours and kilometres the value is the result of rate and time or distance, so just the
    // per-service value is typed.
    edtValor->SetEnabled(service);
    lblValor->SetCaption(service ? QStringLiteral("Valor*") : QStringLiteral("Valor"));
    lblValor->Font().SetColor(service ? clWindowText : clBlue);
    if (billing == it.TipoCobranca && loaded_ == false && !service) {
        // An item being changed keeps its times and distances.
    } else if (service) {
        // An hourly or kilometre rate left over from the previous billing would have no meaning
        // for a service.
        it.ValorPorHora = rtl::Currency();
        lblInicio->SetCaption(QStringLiteral("Início Serviço"));
        lblFim->SetCaption(QStringLiteral("Fim Serviço"));
        lblTempo->SetCaption(QStringLiteral("Tempo Serviço"));
        lblValorHora->SetCaption(QStringLiteral("Valor da Hora*"));
    } else if (billing == R::kPorHora) {
        // Only missing times are stamped with the current minute; times already in the row are
        // kept when the user switches back to hourly.
        if (it.DtInicio <= 0) it.DtInicio = NowToTheMinute();
        if (it.DtFim <= 0) it.DtFim = NowToTheMinute();
        lblInicio->SetCaption(QStringLiteral("Início Serviço"));
        lblFim->SetCaption(QStringLiteral("Fim Serviço"));
        lblTempo->SetCaption(QStringLiteral("Tempo Serviço"));
        lblValorHora->SetCaption(QStringLiteral("Valor da Hora*"));
        if (loaded_) edtInicio->SetFocus();
    } else if (billing == R::kPorKm) {
        lblInicio->SetCaption(QStringLiteral("KM Inicial"));
        lblFim->SetCaption(QStringLiteral("KM Finial"));
        lblTempo->SetCaption(QStringLiteral("KM Rodada"));
        lblValorHora->SetCaption(QStringLiteral("Valor do KM*"));
        edtTempo->SetText(QStringLiteral("0"));
        if (loaded_) edtInicio->SetFocus();
    }
    // With no billing button chosen the text is empty and the column becomes null.
    it.TipoCobranca = billing;
    Write(it);
    // Set after Write because Show skips the time box for hourly work.
    if (billing == R::kPorHora) edtTempo->SetText(it.Tempo.isEmpty() ? QStringLiteral("00:00") : it.Tempo);
}

// Runs on leaving the start, end or rate box and recomputes the item by its billing. For billings
// other than hours and kilometres it returns without writing.
void TCadItensOSF::TimesExit()
{
    R::TItem it = Read();
    it.ValorPorHora = ReadMoney(edtValorHora->Text());
    if (it.TipoCobranca == R::kPorKm) {
        it.KmInicial = R::ReadNumber(edtInicio->Text());
        it.KmFinal = R::ReadNumber(edtFim->Text());
        R::KmChanged(it);
        Write(it);
        return;
    }
    if (it.TipoCobranca != R::kPorHora) return;
    it.DtInicio = ReadDateTime(edtInicio->Text());
    it.DtFim = ReadDateTime(edtFim->Text());
    // From 08:30 to 10:00 the time is "01:30", or 1.5 hours, so a rate of 80,00 gives a value of
    // 120,00.
    const R::TWorked w = R::HourlyChanged(it);
    // An invalid time is not written: the row keeps its last valid times and the boxes keep what
    // was typed, ready for correction. The text left in the time box is also what SaveRefusal
    // receives at saving.
    if (!w.Valid) {
        edtTempo->SetText(w.Text);
        return;
    }
    Write(it);
    edtTempo->SetText(w.Text);
}

// Takes the net value as given and works back to the price or rate behind it, by the row's
// billing. The commission is then renewed from the unchanged percentage.
void TCadItensOSF::edtValorExit(TObject*)
{
    R::TItem it = Read();
    const rtl::Currency v = ReadMoney(edtValor->Text());
    if (it.TipoCobranca == R::kPorHora) R::HourlyNetTyped(it, v);
    else if (it.TipoCobranca == R::kPorKm) R::KmNetTyped(it, v);
    else R::ServiceNetTyped(it, v);
    if (it.CodFuncionario > 0) it.Comissao = R::CommissionOf(it.Valor, it.PcComissao);
    Write(it);
}

// ---- product search ---------------------------------------------------------------------

void TCadItensOSF::edtBuscaKeyDown(TObject*, Word& Key, TShiftState)
{
    // Both flags must be set before the key is zeroed below. They stay until the next key, so the
    // search started by the timer still knows what caused it.
    backspace_ = Key == VK_BACK;
    enterOnEmpty_ = Key == VK_RETURN && edtBusca->Text().isEmpty() && chkIncremental->Checked();
    if (chkIncremental->Checked()) {
        // In incremental mode each key starts a search; Enter also moves to the grid, so the list
        // can be used at once.
        if (Key == VK_RETURN) {
            Key = 0;
            grdProdutos->SetFocus();
        }
        Timer3->SetEnabled(true);
    } else if (Key == VK_RETURN) {
        // Without incremental mode typing starts nothing, and the search waits for Enter.
        Key = 0;
        Timer3->SetEnabled(true);
    }
}

void TCadItensOSF::Timer3Timer(TObject*)
{
    // Switched off first so that one key gives one search instead of a repeating timer.
    Timer3->SetEnabled(false);
    RunSearch();
}

// Opens the product query for the current text and then chooses the row it lands on. Used by the
// timer and after a product has been registered.
void TCadItensOSF::RunSearch()
{
    const QString typed = edtBusca->Text().toUpper();
    const R::TProductSearch s = R::ProductSearch(rbContenha->Checked(), typed, backspace_, enterOnEmpty_);
    // The previous state is restored afterwards instead of being set to true, so a search made
    // before the form is ready does not raise the flag early.
    const bool was = loaded_;
    loaded_ = false; // the rows scroll while the query opens
    qryProdutos->Close();
    qryProdutos->SQL.SetText(s.Sql);
    // Names and values are parallel lists; the typed text travels as parameter values and is not
    // joined to the SQL.
    for (int i = 0; i < s.Names.size(); ++i) qryProdutos->ParamByName(s.Names[i]).SetValue(s.Values[i]);
    qryProdutos->Open();
    LastSearchSql = s.Sql;
    lblContador->SetCaption(rtl::FormatFloat(QStringLiteral("00000000"), qryProdutos->RecordCount()));
    // Digits alone are taken as a barcode, and the cursor moves to that row when the result
    // contains it.
    if (R::DigitsOnly(typed)) qryProdutos->Locate(QStringLiteral("COD_BARRAS"), typed);
    loaded_ = was;
    // The scrolls were muted while opening, so the choice is made once here, for the final row. An
    // empty result leaves the item's previous part in place.
    if (!qryProdutos->IsEmpty()) ProductRowChosen();
}

// Puts the product under the cursor into the item, with its price worked out from the cost groups
// and the quantity now in the box. It does nothing for a row in browse state, for no product or
// for an item that is not a part.
void TCadItensOSF::ProductRowChosen()
{
    if (!items_ || items_->State() == dsBrowse) return;
    const R::TProduct p = CurrentProduct();
    if (p.Code <= 0) return;
    R::TItem it = Read();
    if (it.TipoServico != R::kProduto) return;
    R::PartChosen(it, edit_, p, R::PartPrice(p, R::LoadCostGroups(*db_)), edtQtdeVendida->Text());
    double pc = 0;
    // The minimum is enforced before the commission, which must be taken from the net value that
    // stays.
    if (R::EnforceMinimum(it, p, &pc)) MessageDlg(R::BelowMinimumMessage(), mtInformation, {mbOK});
    if (it.CodFuncionario > 0) it.Comissao = R::CommissionOf(it.Valor, it.PcComissao);
    items_->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(p.Name.left(100));
    Write(it);
    edtDescricao->SetText(p.Name.left(100));
    // Shows 0 unless EnforceMinimum gave another percentage; set here because Show leaves this box
    // alone.
    edtDescPc->SetText(rtl::FormatFloat(kPercent, pc));
}

// ---- saving, options and keys -------------------------------------------------------------

void TCadItensOSF::btnSalvarClick(TObject*)
{
    if (!items_ || items_->State() == dsBrowse) return;
    // The description has no exit handler, so it enters the row here. For a part the box is
    // disabled and the row already holds the product's name.
    if (edtDescricao->isEnabled())
        items_->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(edtDescricao->Text().trimmed());
    R::TItem it = Read();
    const R::TRefusal refusal = R::SaveRefusal(it, edtTempo->Text());
    // A refusal leaves the row pending and unposted, and moves the focus to the box that needs
    // correction.
    if (!refusal.Message.isEmpty()) {
        MessageDlg(refusal.Message, mtInformation, {mbOK});
        switch (refusal.Focus) {
        case R::TFocus::Search: edtBusca->SetFocus(); break;
        case R::TFocus::Value: edtValor->SetFocus(); break;
        case R::TFocus::Quantity: edtQtde->SetFocus(); break;
        case R::TFocus::Start: edtInicio->SetFocus(); break;
        case R::TFocus::Rate: edtValorHora->SetFocus(); break;
        case R::TFocus::None: break;
        }
        return;
    }
    // The cursor may have moved to a product other than the item's; the name is taken from the
    // grid only when both codes agree.
    if (it.TipoServico == R::kProduto && CurrentProduct().Code == it.CodProduto && it.CodProduto > 0)
        items_->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(CurrentProduct().Name.left(100));
    R::AtSave(it);
    // The percentage is read from its box once more so that the posted row and the next item carry
    // what the screen shows.
    it.PcComissao = R::ReadCommissionPercent(edtPcComissao->Text());
    Write(it);
    items_->Post();
    ++SavedItems;

    // The next item at once, of the same kind and billing.
    const QString kind = it.TipoServico, billing = it.TipoCobranca;
    const double pc = it.PcComissao;
    // The form stays open on a fresh row in insert state, which FormClose cancels if the user
    // leaves without saving it.
    items_->Append();
    R::TItem next = R::NewItem(OrderEmployee);
    next.TipoServico = kind;
    next.TipoCobranca = billing;
    next.PcComissao = pc;
    // When the order names no technician, the one of the item just saved carries over.
    if (next.CodFuncionario <= 0) next.CodFuncionario = it.CodFuncionario;
    items_->FieldByName(QStringLiteral("NR_OS"))->SetAsInteger(OrderNumber);
    // The number is taken as soon as the row is appended, so a row cancelled later leaves a gap in
    // the numbering. Without a counter the number is not set here.
    if (Counter) items_->FieldByName(QStringLiteral("NR_OSITEM"))->SetAsInteger(Counter->Next());
    Write(next);
    NewItem = true;
    // Forgets the price and running gross of the saved part, which would otherwise enter the next
    // part's calculations.
    edit_ = {};
    edtDescricao->Clear();
    (kind == R::kProduto ? edtBusca : edtDescricao)->SetFocus();
}

// Keeps the search options and the current kind in the settings row, from which FormShow presets
// the next visit. Until the form is loaded it returns at once, so presetting the boxes does not
// write them back.
void TCadItensOSF::StoreOptions()
{
    if (!loaded_ || !Settings || !Settings->Active() || rgTipo->ItemIndex() < 0) return;
    auto sn = [](bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); };
    Settings->Edit();
    Settings->FieldByName(QStringLiteral("OSITEM_INICIARCOM"))->SetAsString(sn(rbIniciaCom->Checked()));
    Settings->FieldByName(QStringLiteral("OSITEM_CONTENHA"))->SetAsString(sn(rbContenha->Checked()));
    Settings->FieldByName(QStringLiteral("OSITEM_INCREMENTAL"))->SetAsString(sn(chkIncremental->Checked()));
    Settings->FieldByName(QStringLiteral("OSITEM_ENTERINCLUIR"))->SetAsString(sn(chkEnterIncluir->Checked()));
    Settings->FieldByName(QStringLiteral("OSITEM_PASSARLEITOR"))->SetAsString(sn(chkPassarLeitor->Checked()));
    // Stored as the button index, "0" to "3", the form that R::KindOfIndex reads back.
    Settings->FieldByName(QStringLiteral("OSITEM_GROUP1"))->SetAsString(QString::number(rgTipo->ItemIndex()));
    Settings->Post();
    // Clicking an option takes the focus from the search box; it goes back so that typing can
    // continue.
    if (pnlProduto->isVisible()) edtBusca->SetFocus();
}

void TCadItensOSF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Combinations with Alt are left to the window system, so Alt+F4 closes the window instead of
    // saving the item.
    if (Shift.Contains(ssAlt)) return;
    if (Key == VK_F4) {
        Key = 0;
        btnSalvarClick(btnSalvar);
    } else if (Key == VK_F3) {
        Key = 0;
        Close();
    } else if (Key == VK_F2 && pnlProduto->isVisible()) {
        Key = 0;
        edtBusca->SetFocus();
    }
}

// The Sair button and F3 arrive here through Close. After a save the appended next row is still in
// insert state, and cancelling it keeps a blank item out of the order; rows already posted are not
// affected.
void TCadItensOSF::FormClose(TObject*, TCloseAction&)
{
    // Only a saved item is kept.
    if (items_ && (items_->State() == dsInsert || items_->State() == dsEdit)) items_->Cancel();
}
