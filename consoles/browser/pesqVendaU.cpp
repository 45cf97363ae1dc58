#include "consoles/browser/pesqVendaU.h"

#include "consoles/browser/PesqVendaDados.h"
#include "consoles/reports/BuscaSuporte.h"
#include "core/DadosRules.h"
#include "core/DadosU.h"
#include "core/SplashU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

TpesqVendaF* pesqVendaF = nullptr;

namespace {

using PesqVendaRules::TModo;

const QString kLocacao = QStringLiteral("CAÇAMBAS");
constexpr int kCorTitulo = 13798993;

// The focus to a control that can take it.
template <class C> bool Foco(C* c)
{
    if (!c->CanFocus()) return false;
    c->SetFocus();
    return true;
}

} // namespace

TpesqVendaF::TpesqVendaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("pesqVendaF"));
    SetCaption(QStringLiteral("Pesquisa"));
    SetClientSize(1200, 680);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    ShowWait(QStringLiteral("Preparando pesquisa de venda..."));
    Preparar = true;

    qryLocaliza = new TQuery(db_);
    dsLocaliza = new TDataSource(qryLocaliza);
    qryTodosReceber = new TQuery(db_);
    qryTodosReceber->SQL.SetText(
        QStringLiteral("select receber.bo_recebida, receber.nota_fiscal from receber "
                       "where receber.nota_fiscal>0 order by receber.nota_fiscal, receber.bo_recebida"));
    qryCaixaAberto = new TQuery(db_);
    // The user's open register, rebuilt before each opening (the register condition on a "PDV"
    // station only).
    qryCaixaAberto->BeforeOpen = [this](TDataSet*) {
        qryCaixaAberto->SQL.Clear();
        for (const QString& line : DadosRules::CaixaAbertoSql(dadosF && dadosF->PerRegisterCash))
            qryCaixaAberto->SQL.Add(line);
        qryCaixaAberto->ParamByName(QStringLiteral("pUsuario")).SetAsInteger(dadosF ? dadosF->UserCode : 0);
        qryCaixaAberto->ParamByName(QStringLiteral("pCaixa"))
            .SetAsInteger(dadosF ? dadosF->RegisterNumber.trimmed().toInt() : 0);
    };

    edtPesquisa = new TEdit(this);
    edtPesquisa->SetName(QStringLiteral("edtPesquisa"));
    edtPesquisa->SetCharCase(ecUpperCase);
    edtPesquisa->SetBounds(10, 10, 500, 26);
    TPesqVendaFiltros::TLigacao filtros;
    filtros.Pesquisa = [this] { ExecutaPesquisa(); };
    filtros.PesquisaDepois = [this] {
        Timer6->SetEnabled(false);
        Timer6->SetInterval(750);
        Timer6->SetEnabled(true);
    };
    filtros.FocoNaPesquisa = [this] { return Foco(edtPesquisa); };
    filtros.FocoNaGrade = [this] { return Foco(suiDBGrid1); };
    filtros.Ordena = [this](const QString& ordem) { Ordem = ordem; };
    filtros.Modo = [this] { return Modo(); };
    filtros.Relogio = [this] { return Relogio(); };
    filtros.Texto = [this] { return edtPesquisa->Text(); };
    Filtros = std::make_unique<TPesqVendaFiltros>(this, *db_, std::move(filtros));

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 44, 800, 470);
    suiDBGrid1->SetDataSource(dsLocaliza);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    const struct {
        const char* field;
        const char* title;
        int width;
    } colunas[] = {{"NOTA_FISCAL", "Número", 80},       {"NOME_RAZAO", "Cliente", 240},
                   {"DT_VENDA", "Data", 130},           {"FORMA_PAGAMENTO", "Pagamento", 110},
                   {"STATUS_NOTA", "Status", 100},      {"TOTAL_LIQUIDO", "Total", 90},
                   {"SERVICO", "Serviço", 160},         {"LOGIN", "Usuário", 90},
                   {"NM_FUNCIONARIO", "Vendedor", 120}, {"TIPO", "Tipo", 70}};
    for (const auto& c : colunas)
        suiDBGrid1->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width)->SetTitleColor(kCorTitulo);

    pnlApartamentos = new TPanel(this);
    pnlApartamentos->SetName(QStringLiteral("pnlApartamentos"));
    pnlApartamentos->SetBounds(10, 520, 400, 26);
    lblApartamentos = new TLabel(pnlApartamentos);
    lblApartamentos->SetBounds(4, 4, 180, 18);
    lblOcupados = new TLabel(pnlApartamentos);
    lblOcupados->SetBounds(200, 4, 180, 18);
    pnlApartamentos->SetVisible(false);
    pnlLegenda = new TPanel(this);
    pnlLegenda->SetName(QStringLiteral("pnlLegenda"));
    pnlLegenda->SetBounds(420, 520, 390, 26);
    pnlLegenda->SetVisible(false);

    pnlBotoes = new TPanel(this);
    pnlBotoes->SetName(QStringLiteral("pnlBotoes"));
    pnlBotoes->SetBounds(0, 550, 1000, 44);
    int x = 4;
    auto button = [this, &x](const char* name, const QString& caption, int w = 92) {
        auto* b = new TButton(pnlBotoes);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, 4, w, 36);
        x += w + 2;
        return b;
    };
    btnIncluir = button("btnIncluir", QStringLiteral("Incluir Venda"));
    btnEncerrar = button("btnEncerrar", QStringLiteral("Encerrar Venda"));
    btnAlterar = button("btnAlterar", QStringLiteral("Alterar"), 70);
    btnIncluir->OnClick = [this](TObject*) { IncluirVenda(); };
    btnEncerrar->OnClick = [this](TObject*) { EncerrarVenda(); };
    btnAlterar->OnClick = [this](TObject*) { AlterarVenda(); };
    btnExcluir = button("btnExcluir", QStringLiteral("Excluir"), 70);
    btnComprovante = button("btnComprovante", QStringLiteral("Comprovante"));
    btnNfce = button("btnNfce", QStringLiteral("NFC-e"), 60);
    btnTransmitir = button("btnTransmitir", QStringLiteral("Transmitir"), 80);
    btnA4 = button("btnA4", QStringLiteral("A4"), 40);
    btnReceberParcial = button("btnReceberParcial", QStringLiteral("Receb.Parcial"));
    btnRecebimentos = button("btnRecebimentos", QStringLiteral("Recebimentos"));
    btnContasReceber = button("btnContasReceber", QStringLiteral("Alterar diária / apartamento"), 120);
    btnAtualizarDiarias = button("btnAtualizarDiarias", QStringLiteral("Atualizar Diárias"));
    btnOutrosServicos = button("btnOutrosServicos", QStringLiteral("Alterar Consumo"));
    btnProdutos = button("btnProdutos", QStringLiteral("Visualizar Check-in"));
    btnVenda = button("btnVenda", QStringLiteral("Venda"), 60);
    btnReservas = button("btnReservas", QStringLiteral("Reservas Aptos"));
    btnDataEntrada = button("btnDataEntrada", QStringLiteral("Alterar Data Entrada"));
    btnVisualizar = button("btnVisualizar", QStringLiteral("Visualizar"), 10);
    btnVisualizar->SetVisible(false);
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName(QStringLiteral("StatusBar1"));
    StatusBar1->SetBounds(0, 656, 1000, 24);

    suiPopupMenu2 = new TPopupMenu(this);
    miAlterarFormaPgtoPdv = suiPopupMenu2->Add(QStringLiteral("Alterar Forma Pgto - PDV"));
    miAlterarFormaPgtoPdv->OnClick = [this](TObject*) { AlterarFormaPgtoPdv(); };
    miAlterarFormaPgto = suiPopupMenu2->Add(QStringLiteral("Alterar Forma Pgto"));
    miAlterarFormaPgto->OnClick = [this](TObject*) { AlterarFormaPgto(); };
    miAprovar = suiPopupMenu2->Add(QStringLiteral("Aprovar/Não Aprovar"));
    miDesfazerFechamento = suiPopupMenu2->Add(QStringLiteral("Desfazer Fechamento"));
    miDesfazerFechamento->OnClick = [this](TObject*) { DesfazerFechamento(); };
    miVoltarMesa = suiPopupMenu2->Add(QStringLiteral("(NOVO) Voltar como mesa"));
    miVoltarMesa->OnClick = [this](TObject*) { VoltarComoMesa(); };
    suiPopupMenu2->OnPopup = [this](TObject*) { MenuVendaPopup(); };
    pmHotel = new TPopupMenu(this);
    pmEstacionamento = new TPopupMenu(this);
    for (const char* caption : {"Alterar dados de entrada", "Imprimir", "Imprimir ficha vazia", "Check-out (Encerrar)"})
        pmEstacionamento->Add(QString::fromUtf8(caption));
    pmEstacionamento->Items()->Items(0)->OnClick = [this](TObject*) { AbreEntradaVeiculo(true, false); };
    pmEstacionamento->Items()->Items(1)->OnClick = [this](TObject*) { AbreEntradaVeiculo(false, false); };
    pmEstacionamento->Items()->Items(2)->OnClick = [this](TObject*) { AbreEntradaVeiculo(false, true); };
    pmEstacionamento->Items()->Items(3)->OnClick = [this](TObject*) { EncerrarVenda(); };
    miEncerrarHotel = pmHotel->Add(QStringLiteral("Facher Check-Out (ENCERRAR)"));
    miEncerrarHotel->OnClick = [this](TObject*) { EncerrarVenda(); };
    miTrocarCliente = pmHotel->Add(QStringLiteral("Trocar Cliente"));
    miTrocarCliente->OnClick = [this](TObject*) { TrocarCliente(); };
    miDesfazerCheckout = pmHotel->Add(QStringLiteral("Desfazer Checkout"));
    miDesfazerCheckout->OnClick = [this](TObject*) { DesfazerCheckout(); };
    miDesfazerCheckoutEstacionamento = pmEstacionamento->Add(QStringLiteral("Desfazer Checkout"));
    miDesfazerCheckoutEstacionamento->OnClick = [this](TObject*) { DesfazerCheckoutEstacionamento(); };
    pmEstacionamento->OnPopup = [this](TObject*) {
        TField* bo = qryLocaliza->Active() && !qryLocaliza->IsEmpty()
                         ? qryLocaliza->FindField(QStringLiteral("BO_ORCAMENTO"))
                         : nullptr;
        miDesfazerCheckoutEstacionamento->SetEnabled(bo && bo->AsString() == QLatin1String("N"));
        // The entry screen and the entry form, once registered.
        const bool entrada = PrincipalScreens::Available(QStringLiteral("TcadEntradaVeiculosF"));
        const bool ficha = PrincipalScreens::Available(QStringLiteral("TrelEntradaVeiculosF"));
        pmEstacionamento->Items()->Items(0)->SetEnabled(entrada && VendaSelecionada() > 0);
        pmEstacionamento->Items()->Items(1)->SetEnabled(ficha && VendaSelecionada() > 0);
        pmEstacionamento->Items()->Items(2)->SetEnabled(ficha);
    };
    suiDBGrid1->SetPopupMenu(suiPopupMenu2);

    TimerClose = new TTimer(this);
    TimerClose->SetInterval(1);
    TimerClose->SetEnabled(false);
    TimerClose->OnTimer = [this](TObject*) {
        TimerClose->SetEnabled(false);
        Close();
    };
    TimerDiarias = new TTimer(this);
    TimerDiarias->SetEnabled(false);
    TimerDiarias->OnTimer = [this](TObject*) { AtualiDiariasTimer(); };
    btnAtualizarDiarias->OnClick = [this](TObject*) { AtualizarDiarias(); };
    CriaFiltros();
    CriaUnidades();
    CriaMenuLocacao();

    Ramo = Empresa("EMPRESA_RAMOATIVIDADE");
    Filtros->DaEmpresa(Modo(), Ramo, Empresa("APROVARAPRAZO") == QLatin1String("S"));

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnVisualizar->OnClick = [this](TObject*) { AbreVenda(); };
    suiDBGrid1->OnDblClick = [this](TObject*) { GridDblClick(); };
    suiDBGrid1->OnKeyPress = [this](TObject*, QChar& key) { GridKeyPress(key); };
    LigaFiltros();
    LigaAcoes();
    CriaAcoesCaixa();
    LigaContadores();
    if (Modo() == TModo::Generico) Filtros->MontaArvore();
    DoCreate();
    HideWait();
}

TpesqVendaF::~TpesqVendaF()
{
    if (pesqVendaF == this) pesqVendaF = nullptr;
    delete dsLocaliza;
    delete qryLocaliza;
    delete qryTodosReceber;
    delete qryCaixaAberto;
}

QString TpesqVendaF::Empresa(const char* column) const
{
    if (!dadosF || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

void TpesqVendaF::ShowWait(const QString& text)
{
    if (principalF) principalF->ShowSplash(text);
}

void TpesqVendaF::HideWait()
{
    if (principalF) principalF->HideSplash();
}

PesqVendaRules::TOpcoes TpesqVendaF::Opcoes() const
{
    using namespace PesqVendaRules;
    TOpcoes o;
    o.Ramo = Ramo;
    o.SoNFe = SoNFe;
    o.CodigoAbrir = CodigoAbrir;
    o.CodigoEhCliente = CodigoEhCliente;
    o.ClienteFiltro = ClienteFiltro;
    o.NotasFiltro = NotasFiltro;
    o.Ordem = Ordem;
    o.CondicaoExtra = CondicaoExtra;
    o.SomenteHoje = SomenteHoje;
    o.Preparar = Preparar;
    o.Texto = edtPesquisa->Text();
    Filtros->Preenche(o);
    o.RamoEmpresa = Empresa("EMPRESA_RAMOATIVIDADE");
    o.CodigoConsumidor = Empresa("EMPRESA_COD_CONSUMIDOR");
    o.AprovarAPrazo = Empresa("APROVARAPRAZO") == QLatin1String("S");
    o.ModoCompra = principalF && principalF->PurchaseMode;
    o.Agora = Relogio();
    o.Hoje = o.Agora.date();
    if (dadosF) {
        o.OcultarValores = dadosF->HideValues;
        o.EstacaoPdv = dadosF->PerRegisterCash;
        o.MesaPorCaixa = dadosF->TablesPerRegister;
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            o.EcfCodigo = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
        o.Usuario = dadosF->UserCode;
        TField* all = dadosF->qryUsuarios->Active()
                          ? dadosF->qryUsuarios->FindField(QStringLiteral("USUARIOS_PROPRIAVENDA"))
                          : nullptr;
        o.VeTodasVendas = all && all->AsString() == QLatin1String("S");
    }
    return o;
}

void TpesqVendaF::ExecutaPesquisa()
{
    // Timers fire between user events; one never starts a search while another runs.
    struct TEmPesquisa {
        bool& b;
        explicit TEmPesquisa(bool& x) : b(x) { b = true; }
        ~TEmPesquisa() { b = false; }
    } emPesquisa(pesquisando_);
    ++Pesquisas;
    if (SemAviso) SemAviso = false;
    else ShowWait(QStringLiteral("Buscando dados..."));
    UltimaPesquisa = edtPesquisa->Text();
    qryLocaliza->Close();
    PesqVendaRules::TPesquisa pesquisa;
    try {
        pesquisa = PesqVendaRules::Monta(Opcoes(), ApagaNotas);
    } catch (...) {
        HideWait();
        throw;
    }
    if (pesquisa.ApagarNotas) {
        NotasFiltro.clear();
        ApagaNotas = false;
    }
    if (pesquisa.SomenteHojeUsado) SomenteHoje = false;
    if (pesquisa.ClienteFiltroUsado) ClienteFiltro = -1;
    if (pesquisa.UltimaPesquisaReticencias) UltimaPesquisa = QStringLiteral("...");
    if (Modo() == TModo::Locacao) {
        qryTodosReceber->Close();
        qryTodosReceber->Open();
    } else {
        qryTodosReceber->Close();
    }
    PesqVendaDados::Prepara(*qryLocaliza, pesquisa);
    using TForma = PesqVendaRules::TPesquisa::TForma;
    if (pesquisa.Forma != TForma::Lista) BuscaSuporte::Grava(dadosF && dadosF->ActivityLogOn, pesquisa.Sql());
    if (pesquisa.Forma != TForma::Geral) {
        // The direct forms have no guard: their failures reach the application's handler.
        try {
            qryLocaliza->Open();
        } catch (...) {
            HideWait();
            throw;
        }
        HideWait();
        return;
    }
    UltimoErro.clear();
    try {
        qryLocaliza->Open();
    } catch (const std::exception& e) {
        qryLocaliza->Close();
        HideWait();
        UltimoErro = QString::fromUtf8(e.what()).toUpper();
        MessageDlg(UltimoErro, mtError, {mbOK});
        return;
    }
    btnExcluir->SetEnabled(!qryLocaliza->IsEmpty());
    StatusBar1->SetSimpleText(EnderecoWeb);
    HideWait();
}

QString TpesqVendaF::BoRecebida()
{
    if (Modo() != TModo::Locacao || !qryLocaliza->Active() || qryLocaliza->IsEmpty() || !qryTodosReceber->Active())
        return QString();
    const int ref = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    // Ordered by document, then by the flag: the first row of the document wins, 'N' before 'S'.
    if (!qryTodosReceber->Locate(QStringLiteral("NOTA_FISCAL"), ref)) return QString();
    return qryTodosReceber->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString();
}

void TpesqVendaF::AtualizaPesquisa()
{
    if (qryLocaliza->Active() && !qryLocaliza->IsEmpty()) {
        ReferenciaSalva = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsString();
        ItemSalvo = qryLocaliza->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsString();
    }
    ExecutaPesquisa();
    if (qryLocaliza->Active() && !ReferenciaSalva.isEmpty()) {
        const QVariant item = ItemSalvo.isEmpty() ? QVariant() : QVariant(ItemSalvo.toLongLong());
        qryLocaliza->Locate(QStringLiteral("REFERENCIA;COD_VENDAITEM"),
                            QVariantList{ReferenciaSalva.toLongLong(), item});
    }
    ReferenciaSalva.clear();
    ItemSalvo.clear();
}

void TpesqVendaF::GridDblClick()
{
    switch (Modo()) {
    case TModo::Hotel: btnAlterar->Click(); break;
    case TModo::Locacao:
        Timer6->SetEnabled(false);
        AbreInformacoes();
        break;
    default: AbreVenda(); break;
    }
}

void TpesqVendaF::GridKeyPress(QChar& key)
{
    if (key == QChar(13)) {
        key = QChar();
        GridDblClick();
    } else if (key == QChar(10)) {
        key = QChar();
        AbreVenda();
    }
}

void TpesqVendaF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    } else if (Key == VK_F2) {
        Key = 0;
        if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
    }
}

void TpesqVendaF::FormClose(TObject*, TCloseAction& Action)
{
    Action = caHide;
    fechada_ = true;
    if (dadosF) dadosF->KeepEnterKey = false;
}
