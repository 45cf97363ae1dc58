/*
 * Runs the screen that closes one service order. OrderNumber must be set before the form is shown:
 * FormShow loads that order, draws its sale number and fixes the closing time. The payment choice
 * then fills Parcelas, either directly for cash or through the generate button, and the grid is
 * only a view of that list, redrawn by ShowParcelas. Saving gathers the boxes into a TClosing,
 * goes through the refusals and the stock prompts, and leaves the writing to E::Close. After a
 * successful save the form may open the settlement and printing screens before it closes itself.
 * An enabled Save button also serves as the sign that an open order is loaded and still unsaved.
 */
#include "services/orders/CadEncerraOSU.h"

#include "core/DadosU.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "services/orders/CadAbrirOSRules.h"
#include "services/orders/CadServicoOSRules.h"
#include "services/orders/OSControls.h"
#include "services/orders/OSRules.h"
#include "services/orders/OSTelas.h"
#include "services/orders/cadRestritoU.h"

#include <cmath>

namespace E = CadEncerraOSRules;
using rtl::Currency;

namespace {
const QString kClosingDate = QStringLiteral("dd/mm/yyyy");


// Returns an empty string for a dataset that is null, closed or empty, and for a missing column.
// Each caller's comparison therefore sets the default for a missing setting: a test for "S" leaves
// it off, a test against "N" leaves it on.
QString Session(TDataSet* ds, const char* column)
{
    if (!ds || !ds->Active() || ds->IsEmpty()) return QString();
    TField* f = ds->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}
} // namespace

// The settings are copied from the main data module once, here, so a caller can replace them
// between construction and showing. Without that module they keep their declared defaults. The
// queries are only prepared as text; FormShow gives them the order number and opens them.
TCadEncerraOSF::TCadEncerraOSF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("CadEncerraOSF"));
    SetCaption(QStringLiteral("Encerrar O.S."));
    SetKeyPreview(true);
    if (dadosF) {
        UserCode = dadosF->UserCode;
        UserIsSupervisor = dadosF->IsSupervisor || Session(dadosF->qryUsuarios, "SUPERVISOR") == QLatin1String("S");
        MaySellWithout = Session(dadosF->qryUsuarios, "VENDA_VENDERSEMPRODUTO") != QLatin1String("N");
        AutoPrintClosing = Session(dadosF->qryEmpresa, "OS_AUTOIMP_ENCERRAMENTO") == QLatin1String("S");
        LineOfBusiness = Session(dadosF->qryEmpresa, "EMPRESA_RAMOATIVIDADE");
    }
    // UserIsSupervisor is read when the grant is asked for, not now, so a value set after
    // construction counts. The member can be replaced by another function; btnSalvarClick treats
    // an empty one as a refusal.
    Authorise = [this] { return cadRestritoU::Authorise(*db_, UserIsSupervisor); };
    qryOS = new TQuery(db_);
    // The left join keeps the order in the result when its customer row is missing; with an inner
    // join FormShow would take such an order for one that does not exist.
    qryOS->SQL.Add(QStringLiteral(
        "select os.*, clientes.nome_razao from os left join clientes on (os.cod_cliente=clientes.cod_cliente)"));
    qryOS->SQL.Add(QStringLiteral("where os.nr_os=:pOS"));
    qryItens = new TQuery(db_);
    // The item order matters beyond the grid: btnSalvarClick takes the description of the
    // receivables from the first item that has one.
    qryItens->SQL.SetText(QStringLiteral("select * from ositem where nr_os=:pOS order by nr_os, nr_ositem"));
    dsItens = new TDataSource(qryItens);

    using OSControls::Button, OSControls::Edit, OSControls::Label, OSControls::Memo;

    PageControl1 = new TPageControl(this);
    PageControl1->SetBounds(8, 8, 784, 230);
    tsItens = OSControls::Page(PageControl1, QStringLiteral("Produtos/Serviços"));
    tsDados = OSControls::Page(PageControl1, QStringLiteral("Dados Iniciais"));
    tsDefeito = OSControls::Page(PageControl1, QStringLiteral("Defeito Informado"));
    tsGarantia = OSControls::Page(PageControl1, QStringLiteral("Garantia"));
    tsLaudo = OSControls::Page(PageControl1, QStringLiteral("Laudo Final"));
    grdItens = OSControls::Grid(tsItens, "grdItens", dsItens, 6, 6, 764, 186);
    grdItens->AddColumn(QStringLiteral("NR_OSITEM"), QStringLiteral("Item"), 40);
    grdItens->AddColumn(QStringLiteral("TIPO_SERVICO"), QStringLiteral("Tipo"), 110);
    grdItens->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 330);
    grdItens->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 70);
    grdItens->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    lblCliente = Label(tsDados, QString(), 6, 2, 380);
    lblNf = Label(tsDados, QString(), 390, 2, 380);
    lblFrota = Label(tsDados, QStringLiteral("Frota do Cliente"), 6, 18, 300);
    cbFrota = OSControls::List(tsDados, "cbFrota", 6, 18, 560);
    lblAparelho = Label(tsDados, QString(), 6, 60, 250);
    edtAparelho = Edit(tsDados, "edtAparelho", 6, 60, 250);
    lblMarca = Label(tsDados, QString(), 266, 60, 180);
    edtMarca = Edit(tsDados, "edtMarca", 266, 60, 180);
    lblModelo = Label(tsDados, QString(), 456, 60, 150);
    edtModelo = Edit(tsDados, "edtModelo", 456, 60, 150);
    lblAnoChassis = Label(tsDados, QString(), 616, 60, 150);
    edtAnoChassis = Edit(tsDados, "edtAnoChassis", 616, 60, 150);
    lblNrSerie = Label(tsDados, QString(), 6, 102, 250);
    edtNrSerie = Edit(tsDados, "edtNrSerie", 6, 102, 250);
    lblPatrimonio = Label(tsDados, QString(), 266, 102, 180);
    edtPatrimonio = Edit(tsDados, "edtPatrimonio", 266, 102, 180);
    lblAcessorios = Label(tsDados, QString(), 456, 102, 310);
    mmAcessorios = Memo(tsDados, "mmAcessorios", 456, 120, 310, 76);
    for (TEdit* e : {edtAparelho, edtMarca, edtModelo, edtAnoChassis, edtNrSerie, edtPatrimonio})
        e->SetCharCase(ecUpperCase);
    mmDefeito = Memo(tsDefeito, "mmDefeito", 6, 6, 764, 186);
    mmDefeito->SetReadOnly(true);
    Label(tsGarantia, QStringLiteral("Tempo"), 6, 2, 80);
    edtGarantia = Edit(tsGarantia, "edtGarantia", 6, 2, 80);
    Label(tsGarantia, QStringLiteral("Unidade"), 96, 2, 150);
    cbUnidadeGarantia = OSControls::List(tsGarantia, "cbUnidadeGarantia", 96, 2, 150);
    cbUnidadeGarantia->Items().AddStrings(CadServicoOSRules::WarrantyUnits());
    Label(tsGarantia, QStringLiteral("Observações da garantia"), 6, 46, 300);
    mmGarantia = Memo(tsGarantia, "mmGarantia", 6, 64, 764, 128);
    mmLaudo = Memo(tsLaudo, "mmLaudo", 6, 6, 764, 186);

    Label(this, QStringLiteral("Forma de Pagamento*"), 8, 246, 200);
    cbForma = new TComboBox(this);
    cbForma->SetName(QStringLiteral("cbForma"));
    cbForma->SetStyle(csDropDownList);
    cbForma->Items().AddStrings(E::Payments());
    cbForma->SetBounds(8, 264, 200, 24);
    Label(this, QStringLiteral("Dt. Entrega"), 216, 246, 110);
    // The closing date is fixed by FormShow and only displayed here; the save takes it from Saida,
    // not from this box.
    edtDtSaida = Edit(this, "edtDtSaida", 216, 246, 110);
    edtDtSaida->SetReadOnly(true);
    Label(this, QStringLiteral("Nº Parcelas:"), 334, 246, 90);
    edtNrParcelas = Edit(this, "edtNrParcelas", 334, 246, 80);
    Label(this, QStringLiteral("1º Vencimento:"), 422, 246, 110);
    edtPrimeiroVenc = Edit(this, "edtPrimeiroVenc", 422, 246, 110);
    Label(this, QStringLiteral("Vlr. Entrada:"), 540, 246, 100);
    edtEntrada = Edit(this, "edtEntrada", 540, 246, 100);
    btnGerar = Button(this, "btnGerar", QStringLiteral("&Gerar Parcelas"), 648, 262, 140);
    chkBaixarDinheiro = new TCheckBox(this);
    chkBaixarDinheiro->SetName(QStringLiteral("chkBaixarDinheiro"));
    chkBaixarDinheiro->SetCaption(QStringLiteral("Baixar automaticamente como dinheiro"));
    chkBaixarDinheiro->SetBounds(8, 296, 280, 20);
    chkBoleto = new TCheckBox(this);
    chkBoleto->SetName(QStringLiteral("chkBoleto"));
    chkBoleto->SetCaption(QStringLiteral("No &Boleto:"));
    chkBoleto->SetBounds(296, 296, 120, 20);
    chkBoletoEntrada = new TCheckBox(this);
    chkBoletoEntrada->SetName(QStringLiteral("chkBoletoEntrada"));
    chkBoletoEntrada->SetCaption(QStringLiteral("1ª Parcela sem boleto:"));
    chkBoletoEntrada->SetBounds(424, 296, 190, 20);

    grdParcelas = new TStringGrid(this);
    grdParcelas->setObjectName(QStringLiteral("grdParcelas"));
    grdParcelas->SetBounds(8, 322, 420, 150);
    grdParcelas->SetColCount(3);
    // One heading row and one body row. ShowParcelas keeps at least these two, so the fixed row is
    // not the only one left when there are no instalments.
    grdParcelas->SetRowCount(2);
    grdParcelas->SetFixedRows(1);
    grdParcelas->SetFixedCols(0);
    grdParcelas->SetCells(0, 0, QStringLiteral("Parcela"));
    grdParcelas->SetCells(1, 0, QStringLiteral("Vencimento"));
    grdParcelas->SetCells(2, 0, QStringLiteral("Valor"));
    btnAlterarVenc = Button(this, "btnAlterarVenc", QStringLiteral("Alterar Vencimentos"), 436, 322, 170);
    btnSalvarAlt = Button(this, "btnSalvarAlt", QStringLiteral("&Salvar Alterações"), 436, 354, 170);
    btnCancelarAlt = Button(this, "btnCancelarAlt", QStringLiteral("&Cancelar Alterações"), 436, 386, 170);
    Label(this, QStringLiteral("Tot. Receber"), 614, 322, 90);
    lblTotReceber = Label(this, QStringLiteral("0,00"), 704, 322, 90);
    lblTotReceber->SetName(QStringLiteral("lblTotReceber"));
    Label(this, QStringLiteral("Soma Parc."), 614, 346, 90);
    lblSomaParc = Label(this, QStringLiteral("0,00"), 704, 346, 90);
    lblSomaParc->SetName(QStringLiteral("lblSomaParc"));

    gbSemCobranca = new TGroupBox(this);
    gbSemCobranca->SetCaption(QStringLiteral("Não gerar cobrança"));
    gbSemCobranca->SetBounds(8, 480, 784, 70);
    Label(gbSemCobranca, QStringLiteral("Motivo da não cobrança*"), 8, 16, 200);
    cbMotivo = new TComboBox(gbSemCobranca);
    cbMotivo->SetName(QStringLiteral("cbMotivo"));
    cbMotivo->SetStyle(csDropDownList);
    cbMotivo->Items().AddStrings(E::Reasons());
    cbMotivo->SetBounds(8, 34, 220, 24);
    lblMotivoDesc = Label(gbSemCobranca, QStringLiteral("Motivo discriminado"), 236, 16, 200);
    edtMotivoDesc = new TEdit(gbSemCobranca);
    edtMotivoDesc->SetName(QStringLiteral("edtMotivoDesc"));
    edtMotivoDesc->SetCharCase(ecUpperCase);
    edtMotivoDesc->SetMaxLength(100);
    edtMotivoDesc->SetBounds(236, 34, 330, 24);
    rgSetarComo = new TRadioGroup(gbSemCobranca);
    rgSetarComo->SetCaption(QStringLiteral(" Setar Como "));
    // The positions are read by number: FormShow preselects 0, "Cancelada", and btnSalvarClick
    // treats 1 as "Encerrada". Changing the order here changes what gets stored.
    rgSetarComo->Items().Add(QStringLiteral("Cancelada"));
    rgSetarComo->Items().Add(QStringLiteral("Encerrada"));
    rgSetarComo->SetBounds(576, 8, 200, 56);
    gbSemCobranca->SetVisible(false);

    btnSalvar = Button(this, "btnSalvar", QStringLiteral("F3 - Salvar"), 470, 558, 150);
    btnSair = Button(this, "btnSair", QStringLiteral("F4 - Sair / Cancelar"), 630, 558, 160);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    cbForma->OnChange = [this](TObject*) { cbFormaClick(); };
    cbMotivo->OnChange = [this](TObject*) { cbMotivoChange(); };
    btnGerar->OnClick = [this](TObject*) { btnGerarClick(); };
    btnAlterarVenc->OnClick = [this](TObject*) { btnAlterarVencClick(); };
    btnSalvarAlt->OnClick = [this](TObject*) { btnSalvarAltClick(); };
    btnCancelarAlt->OnClick = [this](TObject*) { btnCancelarAltClick(); };
    btnSalvar->OnClick = [this](TObject*) { btnSalvarClick(); };
    // The question about leaving unsaved work is asked here, before Close. The Close at the end of
    // a successful save does not pass through this handler.
    btnSair->OnClick = [this](TObject*) {
        if (CanClose()) Close();
    };
    for (TMemo* m : {mmLaudo, mmAcessorios, mmGarantia})
        m->OnKeyPress = [](TObject*, QChar& k) { k = CadAbrirOSRules::Capital(k); };
    cbFrota->OnChange = [this](TObject*) { FleetChanged(); };
    // Delete takes the fleet choice back. FleetChanged is called directly, so the equipment boxes
    // open again without depending on SetItemIndex to raise OnChange.
    cbFrota->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_DELETE) return;
        cbFrota->SetItemIndex(-1);
        FleetChanged();
    };
    // Grid row 1 shows Parcelas[0]. The range test keeps out the heading and the blank row that
    // stands there when the list is empty. The colour has to be set before DefaultDrawCell draws
    // the text; -1 leaves the font as it is.
    grdParcelas->OnDrawCell = [this](TObject*, int col, int row, const TRect& rect, TGridDrawState) {
        if (row >= 1 && row <= int(Parcelas.size()) && grdParcelas->Canvas()) {
            const int color = E::InstalmentColor(Parcelas[size_t(row - 1)], NowTime());
            if (color >= 0) grdParcelas->Canvas()->Font().SetColor(color);
        }
        grdParcelas->DefaultDrawCell(col, row, rect);
    };
    SetClientSize(800, 596);
    DoCreate();
}

// The three data objects are deleted here by hand, the data source before the query it was built
// on.
TCadEncerraOSF::~TCadEncerraOSF()
{
    delete dsItens;
    delete qryItens;
    delete qryOS;
}

// All uses of the current time in this form go through here, so setting Clock moves the closing
// date, the colours and the settlement test together.
rtl::TDateTime TCadEncerraOSF::NowTime() const { return Clock ? Clock() : rtl::Now(); }

Currency TCadEncerraOSF::Total() const { return total_; }

void TCadEncerraOSF::FormShow(TObject*)
{
    qryOS->ParamByName(QStringLiteral("pOS")).SetAsInteger(OrderNumber);
    qryOS->Open();
    qryItens->ParamByName(QStringLiteral("pOS")).SetAsInteger(OrderNumber);
    qryItens->Open();
    qryItens->FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    // A missing order or one already closed stops the loading here. The disabled Save button then
    // blocks F3 as well, and lets CanClose leave without a question.
    if (qryOS->IsEmpty() || !qryOS->FieldByName(QStringLiteral("DT_SAIDA"))->IsNull()) {
        btnSalvar->SetEnabled(false);
        return;
    }
    auto f = [this](const char* n) { return qryOS->FieldByName(QLatin1String(n)); };
    // Rounded once, on loading, because btnSalvarAltClick compares the edited amounts with this
    // value for exact equality; a fraction of a cent left in it could not be matched by amounts
    // typed in cents.
    total_ = rtl::RoundCents(Currency(f("TOTAL")->AsFloat()));
    customer_ = f("COD_CLIENTE")->AsInteger();
    department_ = f("COD_DEPARTAMENTO")->AsInteger();
    // The number is drawn on showing, not on saving, so leaving the screen without saving uses one
    // up. ProvisionalNf is only for the caption; the final NF is drawn in E::Close.
    NotaFiscal = E::NextSaleNumber(*db_);
    ProvisionalNf = E::ProvisionalNf(*db_);
    // This moment becomes the order's closing date and the sale date of its receivables, however
    // long the form then stays open.
    Saida = NowTime();
    lblCliente->SetCaption(QStringLiteral("Cliente: ") + f("NOME_RAZAO")->AsString());
    lblNf->SetCaption(QStringLiteral("NF: ") + QString::number(ProvisionalNf) + QStringLiteral("   Total: ") +
                      OSRules::MoneyText(total_));
    ApplyLineOfBusiness();
    const bool vehicle = OSRules::KindOf(LineOfBusiness) == OSRules::TKind::Vehicle;
    edtAparelho->SetText(f("APARELHO")->AsString());
    edtMarca->SetText(f("MARCA")->AsString());
    edtModelo->SetText(f("MODELO")->AsString());
    edtAnoChassis->SetText(f("OS_ANO_CHASSIS")->AsString());
    edtNrSerie->SetText(f("NR_SERIE")->AsString());
    // One box serves two columns. The choice made here must match the Kilometres flag in Details,
    // or the value would be written to the other column.
    edtPatrimonio->SetText(vehicle ? f("KILOMETRAGEM")->AsString() : f("NR_PATRIMONIO")->AsString());
    mmAcessorios->SetText(f("ACESSORIOS")->AsString());
    edtGarantia->SetText(f("GARANTIA")->IsNull() ? QString() : f("GARANTIA")->AsString());
    // A stored unit that is not in the list gives -1, which leaves nothing selected; the save then
    // stores the unit as empty.
    cbUnidadeGarantia->SetItemIndex(int(CadServicoOSRules::WarrantyUnits().indexOf(f("UNIDADE_GARANTIA")->AsString())));
    // fleet_ and the entries of cbFrota run in parallel: position i in the list is the vehicle
    // with code fleet_[i]. Both are emptied and filled together, and the save turns the chosen
    // position back into a code through fleet_. For other lines of business both stay empty.
    fleet_.clear();
    cbFrota->Items().Clear();
    if (vehicle) {
        const OSRules::TFleet fleet = OSRules::LoadFleet(*db_, customer_);
        cbFrota->Items().AddStrings(fleet.Entries);
        fleet_ = fleet.Codes;
    }
    cbFrota->SetItemIndex(int(fleet_.indexOf(f("FROTA_CODIGO")->AsInteger())));
    // Must come after the equipment boxes are filled. With a fleet vehicle on the order it blanks
    // and disables them; run earlier, the stored texts would be put back over the blanks.
    FleetChanged();
    mmDefeito->SetText(f("DEFEITO_INFORMADO")->AsString());
    mmGarantia->SetText(f("OBS_GARANTIA")->AsString());
    mmLaudo->SetText(f("LAUDO_FINAL")->AsString());
    edtDtSaida->SetText(rtl::FormatDateTime(kClosingDate, Saida));
    edtEntrada->SetText(OSRules::MoneyText(Currency()));
    lblTotReceber->SetCaption(OSRules::MoneyText(total_));
    for (TControl* w : {static_cast<TControl*>(edtNrParcelas), static_cast<TControl*>(edtPrimeiroVenc),
                        static_cast<TControl*>(edtEntrada), static_cast<TControl*>(btnGerar)})
        w->SetEnabled(false);
    btnAlterarVenc->SetEnabled(false);
    btnSalvarAlt->SetEnabled(false);
    btnCancelarAlt->SetEnabled(false);
    // With nothing to charge, or in cancel mode, the payment is fixed to no charge and the list is
    // locked, so the user only gives the reason and whether the order ends cancelled or closed.
    // Otherwise no payment is preselected and SaveRefusal insists on a choice.
    if (total_ == Currency() || CancelMode) {
        cbForma->SetItemIndex(int(E::Payments().indexOf(E::kSemCobranca)));
        cbForma->SetEnabled(false);
        gbSemCobranca->SetVisible(true);
        rgSetarComo->SetItemIndex(0);
        cbMotivoChange();
        cbMotivo->SetFocus();
    } else {
        cbForma->SetItemIndex(-1);
        cbForma->SetFocus();
    }
    ShowParcelas();
}

void TCadEncerraOSF::cbMotivoChange()
{
    lblMotivoDesc->SetCaption(cbMotivo->Text() == E::kOutro ? QStringLiteral("Motivo discriminado*")
                                                            : QStringLiteral("Motivo discriminado"));
}

// Rebuilds the grid from Parcelas, which also throws away text typed into the cells but not yet
// saved. The row count is the heading plus the instalments, at least 2: none gives 2 rows, three
// give 4. The cells are blanked first so that nothing of a longer, earlier list remains.
void TCadEncerraOSF::ShowParcelas()
{
    grdParcelas->SetRowCount(std::max<int>(2, int(Parcelas.size()) + 1));
    for (int r = 1; r < grdParcelas->RowCount(); ++r)
        for (int col = 0; col < 3; ++col) grdParcelas->SetCells(col, r, QString());
    for (size_t i = 0; i < Parcelas.size(); ++i) {
        const int r = int(i) + 1;
        grdParcelas->SetCells(0, r, QString::number(Parcelas[i].Parcela));
        grdParcelas->SetCells(1, r, rtl::FormatDateTime(kClosingDate, Parcelas[i].Vencimento));
        grdParcelas->SetCells(2, r, OSRules::MoneyText(Parcelas[i].Valor));
    }
    lblSomaParc->SetCaption(OSRules::MoneyText(E::Sum(Parcelas)));
}

void TCadEncerraOSF::cbFormaClick()
{
    const QString forma = cbForma->Text();
    // Changing the payment drops the old instalments. Doing it first also keeps btnGerarClick,
    // called below for cash, from asking whether to generate again.
    Parcelas.clear();
    if (forma == E::kOutro) {
        chkBaixarDinheiro->SetEnabled(false);
        for (TControl* w : {static_cast<TControl*>(edtNrParcelas), static_cast<TControl*>(edtPrimeiroVenc),
                            static_cast<TControl*>(edtEntrada), static_cast<TControl*>(btnGerar)})
            w->SetEnabled(true);
        edtPrimeiroVenc->SetText(rtl::FormatDateTime(kClosingDate, Saida));
        edtNrParcelas->SetText(QStringLiteral("1"));
        // Nothing has been generated yet for this choice; the amount to receive appears once
        // btnGerarClick has split the total.
        lblTotReceber->SetCaption(OSRules::MoneyText(Currency()));
        btnAlterarVenc->SetEnabled(false);
        ShowParcelas();
    } else if (forma == E::kAVista) {
        chkBaixarDinheiro->SetEnabled(true);
        for (TControl* w : {static_cast<TControl*>(edtNrParcelas), static_cast<TControl*>(edtPrimeiroVenc),
                            static_cast<TControl*>(edtEntrada), static_cast<TControl*>(btnGerar)})
            w->SetEnabled(false);
        // Cash is one instalment for the full total, due on the closing day. The boxes must be set
        // before btnGerarClick, which reads them; an entry left over from another choice would be
        // refused with a single instalment.
        edtNrParcelas->SetText(QStringLiteral("1"));
        edtEntrada->SetText(OSRules::MoneyText(Currency()));
        edtPrimeiroVenc->SetText(rtl::FormatDateTime(kClosingDate, Saida));
        btnAlterarVenc->SetEnabled(true);
        btnGerarClick();
    } else {
        ShowParcelas();
    }
}

void TCadEncerraOSF::btnGerarClick()
{
    const Currency entrada = OSRules::ReadMoney(edtEntrada->Text());
    // Text that is not a whole number reads as 0 and meets the minimum of one instalment in
    // GenerateRefusal. An unreadable date likewise becomes 0 and is refused as earlier than the
    // closing day.
    const int n = edtNrParcelas->Text().trimmed().toInt();
    rtl::TDateTime first = 0;
    if (!rtl::TryStrToDate(edtPrimeiroVenc->Text(), first)) first = 0;
    const QString refusal = E::GenerateRefusal(total_, entrada, n, Saida, first);
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtWarning, {mbOK});
        // The box is chosen by how the message begins, so these words must follow the texts in
        // GenerateRefusal. Both messages about the number of instalments fall to the last branch.
        if (refusal.startsWith(QStringLiteral("O valor"))) edtEntrada->SetFocus();
        else if (refusal.startsWith(QStringLiteral("Favor"))) edtPrimeiroVenc->SetFocus();
        else edtNrParcelas->SetFocus();
        return;
    }
    // Generating again replaces the whole list, including due dates and amounts altered by hand,
    // so it needs a yes. A no leaves the list as it was.
    if (!Parcelas.empty()) {
        if (MessageDlg(E::RegenerateQuestion(), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
        Parcelas.clear();
    }
    Parcelas = E::Split(total_, entrada, n, first);
    btnAlterarVenc->SetEnabled(true);
    lblTotReceber->SetCaption(OSRules::MoneyText(total_));
    ShowParcelas();
}

// Opens the whole grid for typing, amounts as well as dates. Generating is switched off meanwhile,
// so the list under the edited cells cannot be replaced. Parcelas does not change until
// btnSalvarAltClick accepts the edits.
void TCadEncerraOSF::btnAlterarVencClick()
{
    editingDates_ = true;
    grdParcelas->SetOptions(grdParcelas->Options() | goEditing);
    btnGerar->SetEnabled(false);
    btnSalvarAlt->SetEnabled(true);
    btnCancelarAlt->SetEnabled(true);
}

void TCadEncerraOSF::btnSalvarAltClick()
{
    // The edits are read into a copy, so one bad date or a wrong sum leaves Parcelas untouched and
    // the grid still open with what was typed. The instalment number is not read back from its
    // column.
    std::vector<E::TInstalment> edited = Parcelas;
    for (size_t i = 0; i < edited.size(); ++i) {
        const int r = int(i) + 1;
        rtl::TDateTime d = 0;
        if (!rtl::TryStrToDate(grdParcelas->Cells(1, r).trimmed(), d)) {
            MessageDlg(E::InvalidDueDateMessage(r), mtWarning, {mbOK});
            grdParcelas->SetRow(r);
            grdParcelas->SetCol(1);
            grdParcelas->SetFocus();
            return;
        }
        edited[i].Vencimento = d;
        edited[i].Valor = OSRules::ReadMoney(grdParcelas->Cells(2, r));
    }
    // The amounts may be shared out differently, but must still add up to the total. For 100,00,
    // the parts 40,00, 30,00 and 30,00 pass, while 40,00, 30,00 and 29,00 are refused.
    if (E::Sum(edited) != total_) {
        MessageDlg(E::SumDiffersMessage(), mtWarning, {mbOK});
        return;
    }
    // The copy has to be taken over before the next call, which redraws the grid from Parcelas and
    // would otherwise show the old values.
    Parcelas = edited;
    btnCancelarAltClick();
}

// Ends the editing for both buttons. It does not touch Parcelas, so on a cancel the redraw brings
// back the dates and amounts from before. Generating comes back only for "OUTRO", the payment
// whose terms the user sets.
void TCadEncerraOSF::btnCancelarAltClick()
{
    editingDates_ = false;
    grdParcelas->SetOptions(grdParcelas->Options() & ~goEditing);
    btnSalvarAlt->SetEnabled(false);
    btnCancelarAlt->SetEnabled(false);
    btnGerar->SetEnabled(cbForma->Text() == E::kOutro);
    ShowParcelas();
}

// Nothing is written before E::Close: the refusals, the reason and the stock prompts all come
// first, and each can return with the form as it was. After E::Close the order is closed for good,
// and a problem in the follow-up screens no longer affects it.
void TCadEncerraOSF::btnSalvarClick()
{
    if (done_ || qryOS->IsEmpty()) return;
    const QString forma = cbForma->Text();
    const QString refusal = E::SaveRefusal(forma, int(Parcelas.size()));
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtWarning, {mbOK});
        return;
    }
    const bool semCobranca = forma == E::kSemCobranca;
    if (semCobranca) {
        const QString reason = E::ReasonRefusal(cbMotivo->Text(), edtMotivoDesc->Text());
        if (!reason.isEmpty()) {
            MessageDlg(reason, mtWarning, {mbOK});
            (cbMotivo->Text().isEmpty() ? static_cast<TControl*>(cbMotivo) : static_cast<TControl*>(edtMotivoDesc))
                ->SetFocus();
            return;
        }
    }
    E::TClosing c;
    c.NrOs = OrderNumber;
    c.NotaFiscal = NotaFiscal;
    c.User = UserCode;
    c.Customer = customer_;
    c.Department = department_;
    c.Saida = Saida;
    // 0 stands for no date in TClosing, for this field and for PrimeiroVencimento, and E::Close
    // stores it as null.
    c.Pronto = qryOS->FieldByName(QStringLiteral("DT_PRONTO"))->IsNull()
                   ? 0
                   : qryOS->FieldByName(QStringLiteral("DT_PRONTO"))->AsDateTime();
    c.Entrada = OSRules::ReadMoney(edtEntrada->Text());
    c.Forma = forma;
    c.NrParcelas = semCobranca ? 0 : edtNrParcelas->Text().toInt();
    rtl::TDateTime first = 0;
    if (!semCobranca && rtl::TryStrToDate(edtPrimeiroVenc->Text(), first)) c.PrimeiroVencimento = first;
    if (semCobranca) {
        c.MotivoTipo = cbMotivo->Text();
        c.MotivoDesc = edtMotivoDesc->Text().trimmed();
        // Only a no-charge closing can mark the order as cancelled. Anything but "Encerrada"
        // counts as cancelled, including no selection; with a charge the field keeps its default
        // "N".
        c.Cancelada = rgSetarComo->ItemIndex() == 1 ? QStringLiteral("N") : QStringLiteral("S");
    }
    c.Laudo = mmLaudo->Text();
    c.Boleto = chkBoleto->Checked();
    c.BoletoEntrada = chkBoletoEntrada->Checked();
    const int fr = cbFrota->ItemIndex();
    c.Fleet = fr >= 0 ? fleet_.value(fr) : 0;
    c.Details = Details();
    c.Instalments = Parcelas;
    // Items without a product are passed on too, with code 0; PartsByProduct leaves them out of
    // the stock, but they can still supply the description. The walk moves the grid's cursor, so
    // the query goes back to the first item afterwards.
    for (qryItens->First(); !qryItens->Eof(); qryItens->Next()) {
        if (c.Description.isEmpty()) c.Description = qryItens->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        c.Items << E::TPart{qryItens->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(),
                            qryItens->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()};
    }
    qryItens->First();

    E::TPrompts prompts;
    prompts.Warn = [](const QString& t) { MessageDlg(t, mtWarning, {mbOK}); };
    prompts.Ask = [](const QString& t) { return MessageDlg(t, mtConfirmation, {mbYes, mbNo}) == mrYes; };
    prompts.Authorise = [this] { return Authorise && Authorise(); };
    // The stock is checked before the transaction starts, so no lock is held while the user reads
    // the prompts.
    if (!E::ConfirmStock(E::Shortages(*db_, c.Items), MaySellWithout, prompts)) return;

    if (dadosF) dadosF->StockLogText = E::StockLogText(OrderNumber);
    try {
        Result = E::Close(*db_, c);
    } catch (const E::EAlreadyClosed& e) {
        MessageDlg(e.Message(), mtWarning, {mbOK});
        // The order can no longer be closed from here, so saving is switched off, and the user can
        // leave without being asked.
        btnSalvar->SetEnabled(false);
        return;
    } catch (const std::exception& e) {
        // The engine's own text in Portuguese, as the global handler shows it.
        MessageDlg(QStringLiteral("Não foi possível encerrar a O.S.: ") + ShownErrorTexts(e).join(QLatin1Char('\n')),
                   mtError, {mbOK});
        // Save stays enabled after other failures: E::Close has left the stock, the order and the
        // instalments as they were, so the user can try again.
        return;
    }
    // Marked before the next screens open, so that a second save or the exit button cannot cut in
    // while they are shown.
    Saved = done_ = true;
    btnSalvar->SetEnabled(false);
    btnSair->SetEnabled(false);
    // Needs a receivable and a first instalment that is due by now; a no-charge closing has none.
    // The first key matches Parcelas.front(), because the receivables were added in that order.
    if (!Result.RecCodigos.isEmpty() && E::SettleAtOnce(Parcelas, NowTime()) && principalF) {
        // The settlement screen gets its order through this shared request, so it is cleared,
        // filled before Open and emptied after it. Left filled, it could be taken up by a later
        // opening that has nothing to do with this order.
        TBaixaReceberPedido& p = BaixaReceberPedido();
        p = {};
        p.Origin = BaixaReceberGrava::Origem::OS;
        p.RecCodigo = Result.RecCodigos.first();
        p.CodDepartamento = department_;
        principalF->BaixaDaOS = true;
        if (!PrincipalScreens::Open(QStringLiteral("TcadBaixaReceberF"), *principalF))
            MessageDlg(QStringLiteral("A baixa da parcela ainda não está disponível."), mtInformation, {mbOK});
        principalF->BaixaDaOS = false;
        BaixaReceberPedido() = {};
    }
    if (AutoPrintClosing && principalF) {
        // The number is handed over the same way: set before the print screen opens and put back
        // to 0 afterwards.
        relEncerramentoOSU::PendingOrder() = OrderNumber;
        if (!PrincipalScreens::Open(QStringLiteral("TrelEncerramentoOSF"), *principalF))
            MessageDlg(QStringLiteral("A impressão do encerramento ainda não está disponível."), mtInformation, {mbOK});
        relEncerramentoOSU::PendingOrder() = 0;
    }
    // This is the form's own Close, not E::Close.
    Close();
}

// Sets the captions for the company's line of business. The fleet list is shown only for vehicles,
// the same test by which FormShow decides whether to load it.
void TCadEncerraOSF::ApplyLineOfBusiness()
{
    const OSRules::TKind kind = OSRules::KindOf(LineOfBusiness);
    const OSRules::TCaptions c = OSRules::Captions(kind, OSRules::TScreen::Edit);
    lblAparelho->SetCaption(kind == OSRules::TKind::Vehicle ? c.Aparelho + QStringLiteral("*") : c.Aparelho);
    lblMarca->SetCaption(c.Marca);
    lblModelo->SetCaption(c.Modelo);
    lblAnoChassis->SetCaption(c.AnoChassis);
    lblNrSerie->SetCaption(c.NrSerie);
    lblPatrimonio->SetCaption(c.Asset);
    lblAcessorios->SetCaption(c.Acessorios);
    const bool vehicle = kind == OSRules::TKind::Vehicle;
    lblFrota->SetVisible(vehicle);
    cbFrota->SetVisible(vehicle);
}

void TCadEncerraOSF::FleetChanged()
{
    // With a fleet vehicle chosen the order's own equipment columns are not used.
    const bool chosen = cbFrota->ItemIndex() >= 0;
    for (TEdit* e : {edtAparelho, edtMarca, edtModelo, edtAnoChassis, edtNrSerie}) {
        // The texts are removed, not just greyed out, so taking the fleet vehicle back opens empty
        // boxes.
        if (chosen) e->SetText(QString());
        e->SetEnabled(!chosen);
    }
    for (TLabel* l : {lblAparelho, lblMarca, lblModelo, lblAnoChassis, lblNrSerie}) l->SetEnabled(!chosen);
}

// Hands over the boxes as typed; trimming, the conversion to numbers and the change of empty text
// to null happen in E::Close.
E::TDetails TCadEncerraOSF::Details() const
{
    E::TDetails d;
    d.Aparelho = edtAparelho->Text();
    d.Marca = edtMarca->Text();
    d.Modelo = edtModelo->Text();
    d.AnoChassis = edtAnoChassis->Text();
    d.NrSerie = edtNrSerie->Text();
    d.Acessorios = mmAcessorios->Text();
    d.Asset = edtPatrimonio->Text();
    d.Kilometres = OSRules::KindOf(LineOfBusiness) == OSRules::TKind::Vehicle;
    d.Garantia = edtGarantia->Text();
    d.UnidadeGarantia = cbUnidadeGarantia->Text();
    d.ObsGarantia = mmGarantia->Text();
    return d;
}

// Asks only while there is something to lose: a saved order, a missing one or one whose Save
// button is off closes without a question.
bool TCadEncerraOSF::CanClose()
{
    if (done_ || qryOS->IsEmpty() || !btnSalvar->Enabled()) return true;
    return MessageDlg(QStringLiteral("Tem certeza que deseja sair sem salvar?"), mtConfirmation, {mbYes, mbNo}) ==
           mrYes;
}

void TCadEncerraOSF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_TAB && Shift.Contains(ssCtrl)) {
        Key = 0;
        const int n = PageControl1->PageCount();
        // Ctrl+Tab goes round the pages, and Shift reverses it by adding n - 1 instead of
        // subtracting 1, which keeps the number from going negative. With 5 pages, forward from
        // the last is (4 + 1) % 5 = 0, and back from the first is (0 + 4) % 5 = 4.
        PageControl1->SetActivePageIndex((PageControl1->ActivePageIndex() + (Shift.Contains(ssShift) ? n - 1 : 1)) % n);
        return;
    }
    if (Key == VK_F3) {
        Key = 0;
        // The key does not pass through the button, so its enabled state has to be tested here;
        // otherwise F3 would work on an order already closed.
        if (btnSalvar->Enabled()) btnSalvarClick();
    } else if (Key == VK_F4 && !Shift.Contains(ssAlt)) {
        Key = 0;
        if (btnSair->Enabled()) btnSair->Click();
    }
}
