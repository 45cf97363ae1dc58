#include "services/orders/cadVerOSU.h"

#include "core/principalU.h"
#include "finance/FinanceScreens.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "services/orders/CadServicoOSRules.h"
#include "services/orders/OSControls.h"
#include "services/orders/OSRules.h"
#include "services/orders/OSTelas.h"
#include "services/orders/relOSBands.h"

#include <cmath>

namespace cadVerOSRules {

QString StateText(bool entrada, bool pronto, bool saida)
{
    QString s = QStringLiteral("O.S. NÃO ENCERRADA");
    if (entrada) s = QStringLiteral("O.S. ABERTA");
    if (pronto) s = QStringLiteral("O.S. NÃO ENCERRADA");
    if (saida) s = QStringLiteral("O.S. ENCERRADA");
    return s;
}

int InstalmentColor(rtl::TDateTime vencimento, bool recebida, rtl::TDateTime today)
{
    if (recebida) return RGB(0x00, 0x80, 0xFF);
    if (std::floor(vencimento) <= std::floor(today)) return clRed;
    return clBlack;
}

} // namespace cadVerOSRules

namespace {
const QString kDate = QStringLiteral("dd/mm/yyyy");
}

TcadVerOSF::TcadVerOSF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadVerOSF"));
    SetCaption(QStringLiteral("Visualizando O.S."));
    SetKeyPreview(true);
    LineOfBusiness = relOSBands::SessionCompany().value(QStringLiteral("EMPRESA_RAMOATIVIDADE")).toString().trimmed();
    qryOS = new TQuery(db_);
    qryItens = new TQuery(db_);
    qryItens->SQL.SetText(
        QStringLiteral("select ositem.*, funcionario.nm_funcionario from ositem "
                       "left join funcionario on (ositem.cod_funcionario = funcionario.cod_funcionario) "
                       "where ositem.nr_os=:pOS order by ositem.nr_os, ositem.nr_ositem"));
    dsItens = new TDataSource(qryItens);
    qryReceber = new TQuery(db_);
    qryReceber->SQL.SetText(
        QStringLiteral("select * from receber where nota_fiscal=:pNota order by nota_fiscal, dt_vencimento"));

    using OSControls::Edit, OSControls::Label, OSControls::Memo;
    auto readOnly = [](TEdit* e) {
        e->SetReadOnly(true);
        return e;
    };
    Label(this, QStringLiteral("Nº O.S."), 8, 8, 80);
    edtNrOS = readOnly(Edit(this, "edtNrOS", 8, 8, 80));
    Label(this, QStringLiteral("Dt. Entrada"), 96, 8, 100);
    edtDtEntrada = readOnly(Edit(this, "edtDtEntrada", 96, 8, 100));
    Label(this, QStringLiteral("Dt. Entrega"), 204, 8, 100);
    edtDtSaida = readOnly(Edit(this, "edtDtSaida", 204, 8, 100));
    Label(this, QStringLiteral("Cliente"), 312, 8, 330);
    edtCliente = readOnly(Edit(this, "edtCliente", 312, 8, 330));
    Label(this, QStringLiteral("Nota Fiscal"), 650, 8, 140);
    edtNF = readOnly(Edit(this, "edtNF", 650, 8, 140));

    PageControl1 = new TPageControl(this);
    PageControl1->SetBounds(8, 56, 784, 300);
    tsServicos = OSControls::Page(PageControl1, QStringLiteral("Serviços"));
    tsDados = OSControls::Page(PageControl1, QStringLiteral("Dados Iniciais"));
    tsLaudo = OSControls::Page(PageControl1, QStringLiteral("Laudo Final"));
    tsGarantia = OSControls::Page(PageControl1, QStringLiteral("Garantia"));
    tsDefeito = OSControls::Page(PageControl1, QStringLiteral("Defeito Informado"));
    grdItens = OSControls::Grid(tsServicos, "grdItens", dsItens, 6, 6, 764, 220);
    grdItens->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição (Serviço/Peça)"), 380);
    grdItens->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 70);
    grdItens->AddColumn(QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Funcionário"), 190);
    grdItens->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    Label(tsServicos, QStringLiteral("Vlr. Total da O.S.:"), 6, 232, 130);
    lblTotal = Label(tsServicos, QString(), 140, 232, 150);
    Label(tsServicos, QStringLiteral("Status:"), 320, 232, 60);
    lblStatus = Label(tsServicos, QString(), 384, 232, 300);
    lblStatus->SetName(QStringLiteral("lblStatus"));

    tsDados->SetColor(RGB(0xD8, 0xE5, 0xFA));
    lblAparelho = Label(tsDados, QStringLiteral("Equipamento"), 6, 6, 250);
    edtAparelho = Edit(tsDados, "edtAparelho", 6, 6, 250);
    lblMarca = Label(tsDados, QStringLiteral("Fabricante"), 266, 6, 180);
    edtMarca = Edit(tsDados, "edtMarca", 266, 6, 180);
    lblModelo = Label(tsDados, QStringLiteral("Modelo"), 456, 6, 150);
    edtModelo = Edit(tsDados, "edtModelo", 456, 6, 150);
    lblAnoChassis = Label(tsDados, QStringLiteral("Ano"), 616, 6, 150);
    edtAnoChassis = Edit(tsDados, "edtAnoChassis", 616, 6, 150);
    lblNrSerie = Label(tsDados, QStringLiteral("Nº de série"), 6, 54, 250);
    edtNrSerie = Edit(tsDados, "edtNrSerie", 6, 54, 250);
    lblPatrimonio = Label(tsDados, QStringLiteral("Nº do Patrimônio"), 266, 54, 180);
    edtPatrimonio = Edit(tsDados, "edtPatrimonio", 266, 54, 180);
    Label(tsDados, QStringLiteral("Departamento*"), 456, 54, 200);
    edtDepartamento = Edit(tsDados, "edtDepartamento", 456, 54, 200);
    lblAcessorios = Label(tsDados, QStringLiteral("Acessórios que acompanham com o equipamento"), 6, 102, 500);
    mmAcessorios = Memo(tsDados, "mmAcessorios", 6, 120, 500, 100);
    lblFrota = Label(tsDados, QStringLiteral("Frota do Cliente"), 6, 226, 400);
    cbFrota = OSControls::List(tsDados, "cbFrota", 6, 226, 560);
    mmLaudo = Memo(tsLaudo, "mmLaudo", 6, 6, 764, 260);
    Label(tsGarantia, QStringLiteral("Tempo Garantia:"), 6, 2, 120);
    edtGarantia = Edit(tsGarantia, "edtGarantia", 6, 2, 80);
    cbUnidadeGarantia = OSControls::List(tsGarantia, "cbUnidadeGarantia", 96, 2, 150);
    cbUnidadeGarantia->Items().AddStrings({QString(), QStringLiteral("DIAS"), QStringLiteral("SEMANAS"),
                                           QStringLiteral("MESES"), QStringLiteral("ANOS")});
    mmObsGarantia = Memo(tsGarantia, "mmObsGarantia", 6, 50, 764, 216);
    mmDefeito = Memo(tsDefeito, "mmDefeito", 6, 6, 764, 260);
    for (TTabSheet* page : {tsDados, tsLaudo, tsGarantia, tsDefeito})
        for (QObject* child : page->children())
            if (auto* w = dynamic_cast<TControl*>(child)) w->SetEnabled(false);
    for (TMemo* m : {mmAcessorios, mmLaudo, mmObsGarantia, mmDefeito}) m->SetReadOnly(true);

    Label(this, QStringLiteral("Forma de Pagamento*"), 8, 364, 180);
    cbForma = OSControls::List(this, "cbForma", 8, 364, 180);
    cbForma->Items().AddStrings(
        {QStringLiteral("À VISTA"), QStringLiteral("ÚLTIMO DIA ÚTIL"), QStringLiteral("OUTRO")});
    Label(this, QStringLiteral("Nº Parcelas:"), 196, 364, 90);
    edtNrParcelas = Edit(this, "edtNrParcelas", 196, 364, 90);
    Label(this, QStringLiteral("1º Vencimento:"), 294, 364, 110);
    edt1Vencimento = Edit(this, "edt1Vencimento", 294, 364, 110);
    Label(this, QStringLiteral("Vlr. Entrada:"), 412, 364, 100);
    edtEntrada = Edit(this, "edtEntrada", 412, 364, 100);
    Label(this, QStringLiteral("Valor da O.S.:"), 520, 364, 110);
    edtValorOS = Edit(this, "edtValorOS", 520, 364, 110);
    auto* gerar = OSControls::Button(this, "btnGerar", QStringLiteral("&Gerar Parcelas"), 640, 380, 150);
    for (TControl* w :
         std::initializer_list<TControl*>{cbForma, edtNrParcelas, edt1Vencimento, edtEntrada, edtValorOS, gerar})
        w->SetEnabled(false);
    grdParcelas = new TStringGrid(this);
    grdParcelas->setObjectName(QStringLiteral("grdParcelas"));
    grdParcelas->SetBounds(8, 412, 520, 150);
    grdParcelas->SetColCount(4);
    grdParcelas->SetRowCount(2);
    grdParcelas->SetFixedRows(1);
    grdParcelas->SetFixedCols(0);
    const QStringList titles = {QStringLiteral("Nota Fiscal"), QStringLiteral("Nº Parcela"),
                                QStringLiteral("Dt. Vencimento"), QStringLiteral("Vlr. Parcela")};
    for (int c = 0; c < 4; ++c) grdParcelas->SetCells(c, 0, titles[c]);
    const struct {
        const char* caption;
        int color;
    } legend[] = {{"Recebida", RGB(0x00, 0x80, 0xFF)}, {"Pendente", clRed}, {"A Vencer", clBlack}};
    int y = 412;
    for (const auto& l : legend) {
        TLabel* lbl = Label(this, QString::fromUtf8(l.caption), 540, y, 120);
        lbl->Font().SetColor(l.color);
        y += 20;
    }
    grdParcelas->OnDrawCell = [this](TObject*, int col, int row, const TRect& rect, TGridDrawState) {
        if (row >= 1 && row <= ParcelaColors.size() && grdParcelas->Canvas())
            grdParcelas->Canvas()->Font().SetColor(ParcelaColors[row - 1]);
        grdParcelas->DefaultDrawCell(col, row, rect);
    };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    SetClientSize(800, 572);
    DoCreate();
}

TcadVerOSF::~TcadVerOSF()
{
    delete dsItens;
    delete qryItens;
    delete qryReceber;
    delete qryOS;
}

bool TcadVerOSF::OpenOrder(TKey key, int value)
{
    qryOS->Close();
    // The number always reaches the statement as an integer parameter.
    qryOS->SQL.SetText(
        QStringLiteral("select os.*, clientes.nome_razao, departamentos.departamento from os "
                       "left join clientes on (os.cod_cliente = clientes.cod_cliente) "
                       "left join departamentos on (os.cod_departamento = departamentos.cod_departamento) where ") +
        (key == TKey::NrOs ? QStringLiteral("os.nr_os=:pValor") : QStringLiteral("os.nota_fiscal=:pValor")));
    qryOS->ParamByName(QStringLiteral("pValor")).SetAsInteger(value);
    qryOS->Open();
    if (qryOS->IsEmpty()) return false;
    auto f = [this](const char* n) { return qryOS->FieldByName(QLatin1String(n)); };
    auto date = [](TField* field) {
        return field->IsNull() ? QString() : rtl::FormatDateTime(kDate, field->AsDateTime());
    };
    edtNrOS->SetText(rtl::FormatFloat(QStringLiteral("0000"), f("NR_OS")->AsInteger()));
    edtDtEntrada->SetText(date(f("DT_ENTRADA")));
    edtDtSaida->SetText(date(f("DT_SAIDA")));
    edtCliente->SetText(f("NOME_RAZAO")->AsString());
    edtNF->SetText(f("NF")->IsNull() ? QString() : f("NF")->AsString());
    lblTotal->SetCaption(OSRules::MoneyText(rtl::Currency(f("TOTAL")->AsFloat())));
    lblStatus->SetCaption(
        cadVerOSRules::StateText(!f("DT_ENTRADA")->IsNull(), !f("DT_PRONTO")->IsNull(), !f("DT_SAIDA")->IsNull()));

    const OSRules::TKind kind = OSRules::KindOf(LineOfBusiness);
    const bool vehicle = kind == OSRules::TKind::Vehicle;
    if (vehicle) {
        lblAparelho->SetCaption(QStringLiteral("Veículo*"));
        lblNrSerie->SetCaption(QStringLiteral("Placa"));
        lblPatrimonio->SetCaption(QStringLiteral("Quilometragem"));
        lblAnoChassis->SetCaption(QStringLiteral("Chassis"));
        lblAcessorios->SetCaption(QStringLiteral("Acessórios que acompanham com o veículo"));
    }
    edtAparelho->SetText(f("APARELHO")->AsString());
    edtMarca->SetText(f("MARCA")->AsString());
    edtModelo->SetText(f("MODELO")->AsString());
    edtAnoChassis->SetText(f("OS_ANO_CHASSIS")->AsString());
    edtNrSerie->SetText(f("NR_SERIE")->AsString());
    edtPatrimonio->SetText(vehicle ? f("KILOMETRAGEM")->AsString() : f("NR_PATRIMONIO")->AsString());
    edtDepartamento->SetText(f("DEPARTAMENTO")->AsString());
    mmAcessorios->SetText(f("ACESSORIOS")->AsString());
    lblFrota->SetVisible(vehicle);
    cbFrota->SetVisible(vehicle);
    cbFrota->Items().Clear();
    if (vehicle) {
        // Only the order's own vehicle is listed.
        const OSRules::TFleet fleet = OSRules::LoadFleet(*db_, f("COD_CLIENTE")->AsInteger());
        const qsizetype own = fleet.Codes.indexOf(f("FROTA_CODIGO")->AsInteger());
        if (!f("FROTA_CODIGO")->IsNull() && own >= 0) {
            cbFrota->Items().Add(fleet.Entries[own]);
            cbFrota->SetItemIndex(0);
        }
    }
    mmLaudo->SetText(f("LAUDO_FINAL")->AsString());
    edtGarantia->SetText(f("GARANTIA")->IsNull() ? QString() : f("GARANTIA")->AsString());
    cbUnidadeGarantia->SetItemIndex(cbUnidadeGarantia->Items().IndexOf(f("UNIDADE_GARANTIA")->AsString()));
    mmObsGarantia->SetText(f("OBS_GARANTIA")->AsString());
    mmDefeito->SetText(f("DEFEITO_INFORMADO")->AsString());
    cbForma->SetItemIndex(cbForma->Items().IndexOf(f("FORMA_PAGAMENTO")->AsString()));
    edtNrParcelas->SetText(f("NR_PARCELAS")->AsString());
    edt1Vencimento->SetText(date(f("DT_1VENCIMENTO")));
    edtEntrada->SetText(OSRules::MoneyText(rtl::Currency(f("VL_ENTRADA")->AsFloat())));
    edtValorOS->SetText(OSRules::MoneyText(rtl::Currency(f("TOTAL")->AsFloat())));

    qryItens->Close();
    qryItens->ParamByName(QStringLiteral("pOS")).SetAsInteger(f("NR_OS")->AsInteger());
    qryItens->Open();
    qryItens->FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    qryReceber->Close();
    qryReceber->ParamByName(QStringLiteral("pNota")).SetAsInteger(f("NOTA_FISCAL")->AsInteger());
    qryReceber->Open();
    ParcelaColors.clear();
    const rtl::TDateTime today = Today != 0 ? Today : rtl::Date();
    int row = 1;
    grdParcelas->SetRowCount(std::max(2, qryReceber->RecordCount() + 1));
    for (; !qryReceber->Eof(); qryReceber->Next(), ++row) {
        auto r = [this](const char* n) { return qryReceber->FieldByName(QLatin1String(n)); };
        grdParcelas->SetCells(0, row, r("NOTA_FISCAL")->AsString());
        grdParcelas->SetCells(1, row, r("PARCELA")->AsString());
        grdParcelas->SetCells(2, row, date(r("DT_VENCIMENTO")));
        grdParcelas->SetCells(3, row, OSRules::MoneyText(rtl::Currency(r("VL_PARCELA")->AsFloat())));
        ParcelaColors << cadVerOSRules::InstalmentColor(r("DT_VENCIMENTO")->AsDateTime(),
                                                        r("BO_RECEBIDA")->AsString() == QLatin1String("S"), today);
    }
    qryReceber->First();
    PageControl1->SetActivePage(tsServicos);
    return true;
}

void TcadVerOSF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_TAB && Shift.Contains(ssCtrl)) {
        Key = 0;
        const int n = PageControl1->PageCount();
        PageControl1->SetActivePageIndex((PageControl1->ActivePageIndex() + (Shift.Contains(ssShift) ? n - 1 : 1)) % n);
    }
}

namespace cadVerOSU {

void RegisterScreens()
{
    PrincipalScreens::Register(pesqOSScreens::kVer, [](TprincipalF&) {
        const int order = pesqOSScreens::Pedido().Ordem;
        if (order <= 0) return;
        TcadVerOSF form(nullptr);
        if (form.OpenOrder(TcadVerOSF::TKey::NrOs, order)) form.ShowModal();
    });
    // The cash and receivables consoles, on the sale number of a movement or an instalment.
    PrincipalScreens::Register(QLatin1String(FinanceScreens::kServiceOrderView), [](TprincipalF&) {
        const int nota = FinanceScreens::ServiceOrderViewRequest().NotaFiscal;
        if (nota <= 0) return;
        TcadVerOSF form(nullptr);
        if (form.OpenOrder(TcadVerOSF::TKey::NotaFiscal, nota)) form.ShowModal();
        else MessageDlg(QStringLiteral("O.S. não encontrada!"), mtInformation, {mbOK});
    });
}

} // namespace cadVerOSU
