// The rental menu of the browser: its entries, their enabling on each opening and the driver and
// delivery actions. The screen reads the rows, asks and opens the dialogs of the rental area
// through the screen registry; PesqVendaLocacao writes, one row per transaction.
#include "consoles/browser/PesqVendaLocacao.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/cadEntregasParciaisU.h"

#include <QAction>
#include <QItemSelectionModel>

#include <algorithm>
#include <functional>

namespace {

namespace L = PesqVendaLocacao;
using E = PesqVendaLocacao::TEntrada;

// The dialogs of the rental area by entry, with the title of their notice.
struct TTelaLocacao {
    E Entrada;
    const QString* Tela;
    const char* Titulo;
};
const TTelaLocacao kTelasLocacao[] = {
    {E::InformarMotorista, &L::kTelaInformaMotorista, "Informe o motorista"},
    {E::AlterarMotorista, &L::kTelaAlterarMotorista, "Alterar Motorista"},
    {E::ConfirmarEntrega, &L::kTelaEntrega, "Entrega"},
    {E::AlterarData, &L::kTelaAdiarEntrega, "Alterar data"},
    {E::AlterarCacamba, &L::kTelaAlterarCacamba, "Alterar Caçamba / OS"},
    {E::FazerTroca, &L::kTelaAdiarEntrega, "Alterar data"},
    {E::FazerRetirada, &L::kTelaAdiarEntrega, "Alterar data"},
    {E::ConfirmarTrocaRetirada, &L::kTelaAdiarEntrega, "Alterar data"},
    {E::Mensalidade, &L::kTelaAdiarEntrega, "Alterar data"},
};

QString AvisoIndisponivel(const char* titulo)
{
    return QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(QString::fromUtf8(titulo));
}

// The dialog of the entry when registered; else its notice, and false.
bool TelaPronta(E e)
{
    for (const TTelaLocacao& t : kTelasLocacao)
        if (t.Entrada == e) {
            if (principalF && PrincipalScreens::Available(*t.Tela)) return true;
            MessageDlg(AvisoIndisponivel(t.Titulo), mtInformation, {mbOK});
            return false;
        }
    return true;
}

void AbreTela(const QString& tela)
{
    if (principalF) PrincipalScreens::Open(tela, *principalF);
}

bool Pergunta(const QString& texto)
{
    return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
}

void Informa(const QString& texto) { MessageDlg(texto, mtInformation, {mbOK}, QStringLiteral("Informação")); }

void MostraErro(const std::exception& e)
{
    const auto* r = dynamic_cast<const rtl::Exception*>(&e);
    MessageDlg(r ? r->Message() : QString::fromUtf8(e.what()), mtError, {mbOK});
}

QString Campo(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f ? f->AsString() : QString();
}

int Inteiro(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The rows of the action as the browser last read them, before anything is written.
std::vector<L::TLinhaLocacao> LeLinhas(TpesqVendaF& f)
{
    std::vector<L::TLinhaLocacao> linhas;
    for (int r : f.LinhasMarcadas()) {
        f.qryLocaliza->SetRecNo(r + 1);
        linhas.push_back(f.LinhaLocacao());
    }
    return linhas;
}

// Each row written on its own; the first failure is shown and stops the rows after it.
void CadaLinha(const std::vector<L::TLinhaLocacao>& linhas, const std::function<void(const L::TLinhaLocacao&)>& escreve)
{
    for (const L::TLinhaLocacao& l : linhas) {
        try {
            escreve(l);
        } catch (const std::exception& e) {
            MostraErro(e);
            return;
        }
    }
}

} // namespace

void TpesqVendaF::CriaMenuLocacao()
{
    const L::TMenu projeto = L::MenuProjeto();
    for (int i = 0; i < L::kEntradas; ++i) {
        // A separator follows the title and precedes the last entry.
        if (i == int(E::VerCadastro) || i == int(E::EntregasParciais)) pmLocacao->Add(QStringLiteral("-"));
        TMenuItem* item = pmLocacao->Add(projeto[size_t(i)].Titulo);
        item->SetName(L::NomeEntrada(E(i)));
        item->SetEnabled(projeto[size_t(i)].Ativa);
        MenuLocacao[size_t(i)] = item;
    }
    const struct {
        E Entrada;
        void (TpesqVendaF::*Acao)();
    } acoes[] = {
        {E::VerCadastro, &TpesqVendaF::Vercadastrodocliente1Click},
        {E::AlterarCacamba, &TpesqVendaF::AlterarCaamba1Click},
        {E::InformarMotorista, &TpesqVendaF::MenuItem1Click},
        {E::AlterarMotorista, &TpesqVendaF::AlterarMotorista1Click},
        {E::DesfazerMotorista, &TpesqVendaF::DesfazerMotorista1Click},
        {E::ConfirmarEntrega, &TpesqVendaF::ConfirmarEntrega1Click},
        {E::DesfazerEntrega, &TpesqVendaF::DesfazerEntrega1Click},
        {E::AlterarData, &TpesqVendaF::Adiarretirada1Click},
        {E::EntregasParciais, &TpesqVendaF::entregasparciaisClick},
        {E::FazerTroca, &TpesqVendaF::FazerTroca1Click},
        {E::FazerRetirada, &TpesqVendaF::FazerRetirada1Click},
        {E::ConfirmarTrocaRetirada, &TpesqVendaF::ConfirmarTroca1Click},
        {E::DesfazerTrocaRetirada, &TpesqVendaF::DesfazerTroca1Click},
        {E::DesfazerConfirmacao, &TpesqVendaF::DesfazerConfirmacao1Click},
        {E::VoltarPrazo, &TpesqVendaF::VoltarPrazo1Click},
        {E::ExibirTroca, &TpesqVendaF::ExibirTroca1Click},
        {E::Mensalidade, &TpesqVendaF::Colocarnamensalidade1Click},
        {E::TransformarCombinada, &TpesqVendaF::ransformaremCombinada1Click},
        {E::AdicionarNota, &TpesqVendaF::Adicionarnanotafiscal1Click},
    };
    for (const auto& a : acoes) {
        auto acao = a.Acao;
        EntradaLocacao(a.Entrada)->OnClick = [this, acao](TObject*) { (this->*acao)(); };
    }
    EntradaLocacao(E::AvisouEntregou)->OnClick = [this](TObject*) { AvisouClick(false); };
    EntradaLocacao(E::AvisouRetirou)->OnClick = [this](TObject*) { AvisouClick(true); };
    pmLocacao->OnPopup = [this](TObject*) { suiPopupMenu3Popup(); };
    miVerCadastroHotel = pmHotel->Add(QStringLiteral("Ver cadastro do cliente"));
    miVerCadastroHotel->OnClick = [this](TObject*) { Vercadastrodocliente1Click(); };

    // The marking order of the grid's rows, which the rental actions visit in turn.
    QObject::connect(suiDBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [this](const QItemSelection& marcadas, const QItemSelection& desmarcadas) {
                         for (const QModelIndex& i : desmarcadas.indexes())
                             ordemMarcas_.erase(std::remove(ordemMarcas_.begin(), ordemMarcas_.end(), i.row()),
                                                ordemMarcas_.end());
                         for (const QModelIndex& i : marcadas.indexes())
                             if (std::find(ordemMarcas_.begin(), ordemMarcas_.end(), i.row()) == ordemMarcas_.end())
                                 ordemMarcas_.push_back(i.row());
                     });
}

std::vector<int> TpesqVendaF::LinhasMarcadas() const
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return {};
    const std::vector<int> selecionadas = suiDBGrid1->SelectedRows();
    if (selecionadas.empty()) return {qryLocaliza->RecNo() - 1};
    std::vector<int> linhas;
    for (int r : ordemMarcas_)
        if (std::binary_search(selecionadas.begin(), selecionadas.end(), r)) linhas.push_back(r);
    for (int r : selecionadas)
        if (std::find(linhas.begin(), linhas.end(), r) == linhas.end()) linhas.push_back(r);
    return linhas;
}

L::TLinhaLocacao TpesqVendaF::LinhaLocacao() const { return L::LinhaDe(*db_, *qryLocaliza); }

void TpesqVendaF::suiPopupMenu3Popup()
{
    for (TTimer* t : {Timer4, Timer6}) {
        t->SetInterval(0);
        t->SetEnabled(false);
    }
    L::TEntradaMenu entrada;
    entrada.TrocasErradas = cbTrocasErradas->Checked();
    entrada.GradeVazia = !qryLocaliza->Active() || qryLocaliza->IsEmpty();
    const std::vector<int> linhas = LinhasMarcadas();
    const int atual = qryLocaliza->Active() ? qryLocaliza->RecNo() : 0;
    for (int r : linhas) {
        if (linhas.size() > 1) qryLocaliza->SetRecNo(r + 1);
        entrada.Linhas.push_back(LinhaLocacao());
    }
    // Moving the cursor may drop the marks: the current row and the marks back, in their order.
    if (linhas.size() > 1 && atual > 0) {
        qryLocaliza->SetRecNo(atual);
        suiDBGrid1->clearSelection();
        for (int r : linhas) suiDBGrid1->SelectRow(r, true);
    }
    ParceiraAberta = entrada.Linhas.empty() || entrada.Linhas.back().ParceiraAberta();

    L::TMenu anterior;
    for (int i = 0; i < L::kEntradas; ++i)
        anterior[size_t(i)] = {MenuLocacao[size_t(i)]->Enabled(), MenuLocacao[size_t(i)]->Caption()};
    const L::TMenu menu = L::MenuLocacao(anterior, entrada);
    for (int i = 0; i < L::kEntradas; ++i) {
        MenuLocacao[size_t(i)]->SetCaption(menu[size_t(i)].Titulo);
        MenuLocacao[size_t(i)]->SetEnabled(menu[size_t(i)].Ativa);
    }
    // The dialogs of the rental area not registered yet: their entries stay off with the notice.
    for (const TTelaLocacao& t : kTelasLocacao) {
        TMenuItem* item = EntradaLocacao(t.Entrada);
        const bool pronta = principalF && PrincipalScreens::Available(*t.Tela);
        if (!pronta) item->SetEnabled(false);
        item->Action()->setStatusTip(pronta ? QString() : AvisoIndisponivel(t.Titulo));
        item->Action()->setToolTip(pronta ? item->Caption() : AvisoIndisponivel(t.Titulo));
    }
}

bool TpesqVendaF::TelaLocacaoPronta(E e) { return TelaPronta(e); }

std::vector<L::TLinhaLocacao> TpesqVendaF::LinhasLocacao() { return LeLinhas(*this); }

int TpesqVendaF::PortaoSupervisor()
{
    if (dadosF && dadosF->IsSupervisor) return dadosF->UserCode;
    if (MessageDlg(QString::fromUtf8(L::MsgAcessoNegado), mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                   {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
        return 0;
    // The supervisors' passwords are checked against their hashes, with the station's lock-out.
    SenhaMaster::TCheck check;
    check.Right = QStringLiteral("SUPERVISOR");
    check.ExactCase = true;
    SenhaMaster::TBox box;
    box.Prompt = QString::fromUtf8(L::MsgSenhaMaster);
    box.Confirm = QStringLiteral("&Confirmar");
    box.Refusal = QString::fromUtf8(L::MsgSenhaInvalida);
    box.RefusalCaption = QStringLiteral("Atenção");
    if (SenhaMaster::Ask(*db_, box, check) != SenhaMaster::TResult::Granted) return 0;
    return dadosF ? dadosF->AuthorisingUserCode : 0;
}

void TpesqVendaF::DiariaDeUm()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    SomenteUm = true;
    const QString referencia = Campo(*qryLocaliza, "REFERENCIA"), item = Campo(*qryLocaliza, "COD_VENDAITEM");
    ReferenciaSalva = referencia;
    ItemSalvo = item;
    try {
        btnAtualizarDiarias->Click();
    } catch (...) {
        SomenteUm = false;
        ReferenciaSalva.clear();
        ItemSalvo.clear();
        throw;
    }
    SomenteUm = false;
    if (qryLocaliza->Active())
        qryLocaliza->Locate(
            QStringLiteral("REFERENCIA;COD_VENDAITEM"),
            QVariantList{referencia.toLongLong(), item.isEmpty() ? QVariant() : QVariant(item.toLongLong())});
    ReferenciaSalva.clear();
    ItemSalvo.clear();
}

void TpesqVendaF::MenuItem1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !TelaPronta(E::InformarMotorista)) return;
    const L::TLinhaLocacao l = LinhaLocacao();
    const bool trocar = EntradaLocacao(E::InformarMotorista)->Caption() == L::kTrocarMotorista;
    // A change of driver is a supervisor's; the sale itself is never touched here.
    if (trocar && !PortaoSupervisor()) return;
    // The rows marked now: the customer's refresh below drops the grid's marks.
    std::vector<L::TItemLocacao> selecao;
    for (const L::TLinhaLocacao& m : LeLinhas(*this)) selecao.push_back({m.Referencia, m.Item});
    qryLocaliza->Locate(QStringLiteral("REFERENCIA;COD_VENDAITEM"), QVariantList{l.Referencia, l.Item});
    bool marca = false;
    if (!(l.BoOrcamento != QLatin1String("S") && l.Retirada)) {
        const L::TAtendimento a = L::TomaAtendimento(*db_, l.Referencia, dadosF ? dadosF->UserCode : 0);
        if (!a.Livre) {
            Informa(QString::fromUtf8(L::MsgAtendidoPor) + a.Login);
            return;
        }
        marca = a.Colocada;
    }
    if (!trocar) {
        ClienteFiltro = l.Cliente;
        AtualizaPesquisa();
        if (qryLocaliza->Active() && qryLocaliza->RecordCount() > 1) Informa(QString::fromUtf8(L::MsgOutrosServicos));
    }
    L::PedidoMotorista() = {};
    L::PedidoMotorista().Item = {l.Referencia, l.Item};
    L::PedidoMotorista().Selecao = selecao;
    L::PedidoMotorista().MarcaColocada = marca;
    try {
        AbreTela(L::kTelaInformaMotorista);
    } catch (...) {
        L::LiberaAtendimento(*db_, l.Referencia);
        throw;
    }
    const bool confirmado = L::PedidoMotorista().Confirmado;
    L::LiberaAtendimento(*db_, l.Referencia);
    if (!confirmado) ClienteFiltro = l.Cliente;
    AtualizaPesquisa();
}

void TpesqVendaF::AlterarMotorista1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !TelaPronta(E::AlterarMotorista)) return;
    const L::TLinhaLocacao l = LinhaLocacao();
    L::PedidoAlterarMotorista() = {{l.Referencia, l.Item}, l.Motorista1, l.Motorista2};
    AbreTela(L::kTelaAlterarMotorista);
    AtualizaPesquisa();
}

void TpesqVendaF::DesfazerMotorista1Click()
{
    if (!Pergunta(QString::fromUtf8(L::MsgDesfazerMotorista))) return;
    const std::vector<L::TLinhaLocacao> linhas = LeLinhas(*this);
    CadaLinha(linhas, [&](const L::TLinhaLocacao& l) { L::DesfazMotorista(*db_, l); });
    AtualizaPesquisa();
}

void TpesqVendaF::AvisouClick(bool retirou)
{
    if (!Pergunta(QString::fromUtf8(L::MsgTemCerteza))) return;
    const std::vector<L::TLinhaLocacao> linhas = LeLinhas(*this);
    CadaLinha(linhas, [&](const L::TLinhaLocacao& l) { L::TrocaAviso(*db_, l, retirou); });
    // The flag is the row's own: the next automatic pass recomputes every row, not this one only.
    SomenteUm = false;
    AtualizaPesquisa();
    Atrasadas();
}

void TpesqVendaF::ConfirmarEntrega1Click()
{
    EntregaDeProduto = false;
    EntregaValorZero = false;
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !TelaPronta(E::ConfirmarEntrega)) return;
    const bool troca = EntradaLocacao(E::ConfirmarEntrega)->Caption() == L::kConfirmarTroca;
    const std::vector<int> marcadas = LinhasMarcadas();
    std::vector<L::TLinhaLocacao> linhas;
    L::TCamposEntrega campos;
    bool confirmou = false;
    for (int r : marcadas) {
        if (marcadas.size() > 1) qryLocaliza->SetRecNo(r + 1);
        const L::TLinhaLocacao l = LinhaLocacao();
        linhas.push_back(l);
        L::TPedidoEntrega& p = L::PedidoEntrega();
        p = {};
        p.Item = {l.Referencia, l.Item};
        p.Titulo = L::TituloEntrega(l, troca);
        p.Campos = campos;
        AbreTela(L::kTelaEntrega);
        campos = L::PedidoEntrega().Campos;
        confirmou = confirmou || L::PedidoEntrega().Confirmado;
        EntregaDeProduto = EntregaDeProduto || L::PedidoEntrega().EntregaDeProduto;
        EntregaValorZero = EntregaValorZero || L::PedidoEntrega().EntregaValorZero;
    }
    // Goods delivered at no charge whose containers are already back: the rental ends at once.
    if (EntregaDeProduto && EntregaValorZero && Pergunta(QString::fromUtf8(L::MsgCacambasRetiradas))) {
        CadaLinha(linhas, [&](const L::TLinhaLocacao& l) {
            if (l.Total == rtl::Currency(0))
                L::FechaEntregaValorZero(*db_, l.Referencia, l.Item, dadosF ? dadosF->UserCode : 0);
        });
    }
    if (!confirmou) return;
    SomenteUm = true;
    AtualizaPesquisa();
    SomenteUm = false;
    Receber();
    ReferenciaSalva.clear();
    ItemSalvo.clear();
    btnAtualizarUnidades->Click();
}

void TpesqVendaF::DesfazerEntrega1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    if (!PortaoSupervisor()) return;
    if (!Pergunta(QString::fromUtf8(L::MsgDesfazerEntrega))) return;
    const std::vector<L::TLinhaLocacao> linhas = LeLinhas(*this);
    L::TDesfazEntrega d;
    d.ControleOS = dadosF && dadosF->HasServiceOrderControl;
    d.Usuario = dadosF ? dadosF->UserCode : 0;
    d.Agora = Relogio ? Relogio() : QDateTime::currentDateTime();
    CadaLinha(linhas, [&](const L::TLinhaLocacao& l) {
        ParceiraAberta = l.ParceiraAberta();
        L::DesfazEntrega(*db_, l, d);
    });
    AtualizaPesquisa();
    btnAtualizarUnidades->Click();
}

void TpesqVendaF::Adiarretirada1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !TelaPronta(E::AlterarData)) return;
    const L::TLinhaLocacao l = LinhaLocacao();
    L::PedidoAdiarEntrega() = {};
    L::PedidoAdiarEntrega().Item = {l.Referencia, l.Item};
    L::PedidoAdiarEntrega().SegundaData = l.TemFim ? l.Fim : l.DtRetirar;
    AbreTela(L::kTelaAdiarEntrega);
    DiariaDeUm();
}

void TpesqVendaF::AlterarCaamba1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !TelaPronta(E::AlterarCacamba)) return;
    const L::TLinhaLocacao l = LinhaLocacao();
    L::TPedidoAlterarCacamba& p = L::PedidoAlterarCacamba();
    p = {};
    p.Item = {l.Referencia, l.Item};
    p.Cacamba = l.TemProdApto ? QString::number(l.ProdApto) : QString();
    const auto entrega = L::SeparaOs(l.NotaFiscal), retirada = L::SeparaOs(l.OsRetirada);
    p.Os = entrega.first;
    p.Letra = entrega.second;
    p.OsRetirada = retirada.first;
    p.LetraRetirada = retirada.second;
    AbreTela(L::kTelaAlterarCacamba);
    AtualizaUm();
}

void TpesqVendaF::entregasparciaisClick()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const L::TLinhaLocacao l = LinhaLocacao();
    {
        TcadEntregasParciaisF f(nullptr, db_);
        f.NotaFiscal = l.Referencia;
        f.CodVendaItem = l.Item;
        f.ShowModal();
    }
    AtualizaPesquisa();
}

void TpesqVendaF::Vercadastrodocliente1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const QString tela = QStringLiteral("TCadClientesF");
    if (!principalF || !PrincipalScreens::Available(tela)) {
        MessageDlg(QStringLiteral("A tela \"Clientes / Fornecedores\" ainda não está disponível."), mtInformation,
                   {mbOK});
        return;
    }
    if (dadosF) dadosF->CustomerToEdit = Inteiro(*qryLocaliza, "COD_CLIENTE");
    PrincipalScreens::Open(tela, *principalF);
}
