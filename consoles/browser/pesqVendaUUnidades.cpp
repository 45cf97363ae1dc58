// The units panel of the browser: the list and its counts, the pictures, the reservation hint,
// the check-in on a unit and the occupancy rebuild. The rules and the reads are
// PesqVendaUnidades; the rebuild is PesqVendaDiariasGrava's.
#include "consoles/browser/PesqVendaDiariasGrava.h"
#include "consoles/browser/PesqVendaPintura.h"
#include "consoles/browser/PesqVendaUnidades.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/StaysHandover.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace {

namespace U = PesqVendaRules;

// The stay screens of the other areas, by button: the registry's name and the title of its notice.
struct TTelaEstadia {
    TButton* TpesqVendaF::*Botao;
    const char* Tela;
    const char* Titulo;
};
const TTelaEstadia kTelasEstadia[] = {
    {&TpesqVendaF::btnReservas, "TcadReservasF", "Reservas"},
    {&TpesqVendaF::btnDataEntrada, "TcadTrocaDataEntradaF", "Data da Entrada"},
    {&TpesqVendaF::btnOutrosServicos, "TcadProdutosHotelF", "Consumo"},
    {&TpesqVendaF::btnContasReceber, "TcadTrocaValorAptoF", "Alterar diária / apartamento"},
};

} // namespace

void TpesqVendaF::CriaUnidades()
{
    pnlUnidades = new TPanel(this);
    pnlUnidades->SetName(QStringLiteral("pnlUnidades"));
    pnlUnidades->SetBounds(679, 44, 131, 470);
    pnlUnidades->SetVisible(false);
    lblTituloUnidades = new TLabel(pnlUnidades);
    lblTituloUnidades->SetBounds(4, 2, 123, 18);
    btnAtualizarUnidades = new TButton(pnlUnidades);
    btnAtualizarUnidades->SetName(QStringLiteral("btnAtualizarUnidades"));
    btnAtualizarUnidades->SetCaption(QStringLiteral("Atualizar"));
    btnAtualizarUnidades->SetBounds(2, 22, 63, 24);
    btnAtualizarUnidades->OnClick = [this](TObject*) { AtualizarUnidades(); };
    btnImprimirUnidades = new TButton(pnlUnidades);
    btnImprimirUnidades->SetName(QStringLiteral("btnImprimirUnidades"));
    btnImprimirUnidades->SetCaption(QStringLiteral("Imprimir"));
    btnImprimirUnidades->SetBounds(66, 22, 63, 24);
    // The listing of rented and free containers, when the program has it.
    btnImprimirUnidades->SetEnabled(PrincipalScreens::Available(QStringLiteral("TrelCacambasLocadasF")));
    btnImprimirUnidades->OnClick = [](TObject*) {
        if (principalF) PrincipalScreens::Open(QStringLiteral("TrelCacambasLocadasF"), *principalF);
    };

    miCheckinHotel = pmHotel->Add(QStringLiteral("Fazer Check-IN (INICIAR)"));
    miCheckinHotel->OnClick = [this](TObject*) { CheckinUnidade(); };
    pmHotel->OnPopup = [this](TObject*) { MenuHotelPopup(); };
    btnCheckoutHoje = new TButton(pnlBotoes);
    btnCheckoutHoje->SetName(QStringLiteral("btnCheckoutHoje"));
    btnCheckoutHoje->SetCaption(QStringLiteral("Check-out de hoje"));
    btnCheckoutHoje->SetVisible(false);
    btnCheckoutHoje->OnClick = [this](TObject*) { CheckoutDeHoje(); };
    btnProdutos->OnClick = [this](TObject*) { VisualizarCheckin(); };
    for (const TTelaEstadia& t : kTelasEstadia)
        (this->*t.Botao)->OnClick = [this, t](TObject*) {
            // The container mode's "Contas a Receber" is the receivables console's, not a stay screen.
            if (Modo() == U::TModo::Locacao && t.Botao == &TpesqVendaF::btnContasReceber)
                return ContasReceberLocacao(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
            if (t.Botao == &TpesqVendaF::btnDataEntrada) return AlterarDataEntrada();
            const bool troca = t.Botao == &TpesqVendaF::btnContasReceber;
            if (troca) {
                // The change dialog posts the stay's calls with the daily pass's reader.
                StaysScreens::StayChange() = {};
                if (qryLocaliza->Active() && !qryLocaliza->IsEmpty())
                    StaysScreens::StayChange().Sale =
                        qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
                const QString central = Empresa("EMPRESA_CAMINHO_CENTRAL");
                StaysScreens::StayChange().PostCalls = [central](TDatabase& db, int venda, int item,
                                                                 const QDateTime& chegada) {
                    return U::PostaLigacoes(db, {venda, item, QStringLiteral("S"), chegada}, central).Lancadas;
                };
            }
            const bool consumo = t.Botao == &TpesqVendaF::btnOutrosServicos;
            if (consumo) {
                TField* nome = qryLocaliza->Active() ? qryLocaliza->FindField(QStringLiteral("NOME_RAZAO")) : nullptr;
                StaysScreens::Consumption() = {VendaSelecionada(), nome ? nome->AsString().trimmed() : QString()};
            }
            const bool aberta = AbreTelaEstadia(QLatin1String(t.Tela), QString::fromUtf8(t.Titulo));
            if (troca) StaysScreens::StayChange() = {};
            if (consumo) StaysScreens::Consumption() = {};
            if (!aberta) return;
            if (troca) {
                ForcarDiarias = true;
                AbreUnidades();
                btnAtualizarDiarias->Click();
                return;
            }
            ExecutaPesquisa();
            if (t.Botao == &TpesqVendaF::btnReservas) AtualizarUnidades();
        };

    qryApartamentos = new TQuery(db_);
    dsApartamentos = new TDataSource(qryApartamentos);
    suiDBGrid2 = new TDBGrid(pnlUnidades);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(2, 48, 127, 420);
    suiDBGrid2->SetDataSource(dsApartamentos);
    suiDBGrid2->SetReadOnly(true);
    suiDBGrid2->AddColumn(QString(), QString(), 30);
    TColumn* numero = suiDBGrid2->AddColumn(QStringLiteral("PROD_APTO"), QStringLiteral("Nº Apto"), 65);
    numero->SetAlignment(Qt::AlignCenter);
    suiDBGrid2->SetPopupMenu(pmHotel);
    // The number's cell coloured by the unit's state, the others its picture.
    PesqVendaPintura::LigaUnidades(
        *suiDBGrid2, *qryApartamentos, [this] { return Modo(); }, [this]() -> const QSet<int>& { return reservados_; });
    suiDBGrid2->OnDblClick = [this](TObject*) { CheckinUnidade(); };
    suiDBGrid2->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) CheckinUnidade();
    };
    suiDBGrid2->OnMouseMove = [this](TObject*, TShiftState, int x, int y) { HintDaUnidade(x, y); };
    JanelaHint = new QLabel(this);
    JanelaHint->setObjectName(QStringLiteral("JanelaHint"));
    JanelaHint->setWordWrap(true);
    JanelaHint->setTextFormat(Qt::PlainText);
    JanelaHint->setMargin(3);
    JanelaHint->setAutoFillBackground(true);
    JanelaHint->setFrameShape(QFrame::Box);
    QPalette cores = JanelaHint->palette();
    cores.setColor(QPalette::Window, QColor(255, 255, 225));
    cores.setColor(QPalette::WindowText, Qt::black);
    JanelaHint->setPalette(cores);
    JanelaHint->hide();
    Timer3->OnTimer = [this](TObject*) {
        Timer3->SetEnabled(false);
        HintUnidade.clear();
        celulaLinha_ = celulaColuna_ = -1;
        JanelaHint->hide();
    };
    CriaAcoesEstadia();
}

void TpesqVendaF::AbreUnidades()
{
    const U::TModo modo = Modo();
    if (modo == U::TModo::Generico) return;
    const U::TSqlUnidades sql = U::SqlUnidades(modo);
    qryApartamentos->Close();
    qryApartamentos->SQL.SetText(sql.Sql);
    for (const auto& [nome, valor] : sql.Params) qryApartamentos->ParamByName(nome).SetValue(valor);
    qryApartamentos->Open();
    if (modo == U::TModo::Estacionamento) {
        lblOcupadosQtde->SetCaption(U::TextoConta(qryApartamentos->RecordCount()));
        lblOcupados->SetCaption(QStringLiteral("Ocupado(s)"));
    } else {
        Conta();
    }
    const QDate hoje = Relogio ? Relogio().date() : QDate::currentDate();
    reservados_ = modo == U::TModo::Hotel ? U::Reservados(*db_, hoje) : QSet<int>{};
    suiDBGrid2->viewport()->update();
}

void TpesqVendaF::AtualizarUnidades()
{
    try {
        PesqVendaRules::VerificaOcupados(*db_);
    } catch (const std::exception& e) {
        const auto* r = dynamic_cast<const rtl::Exception*>(&e);
        MessageDlg(QStringLiteral("Não foi possível atualizar a ocupação: ") +
                       (r ? r->Message() : QString::fromUtf8(e.what())),
                   mtError, {mbOK});
    }
    AbreUnidades();
}

void TpesqVendaF::CheckinUnidade()
{
    const U::TModo modo = Modo();
    if (modo != U::TModo::Hotel && modo != U::TModo::Estacionamento) return;
    if (!qryApartamentos->Active() || qryApartamentos->IsEmpty()) return;
    TField* ocupado = qryApartamentos->FindField(QStringLiteral("PROD_APTO_OCUPADO"));
    if (U::UnidadeOcupada(modo, ocupado ? ocupado->AsString() : QString())) {
        MessageDlg(QString::fromUtf8(U::MsgApartamentoOcupado), mtWarning, {mbOK}, QStringLiteral("Atenção"),
                   {{mbOK, QStringLiteral("&OK")}});
        AptoCheckin.clear();
        return;
    }
    AptoCheckin = qryApartamentos->FieldByName(QStringLiteral("PROD_APTO"))->AsString();
    IncluirVenda();
    AptoCheckin.clear();
}

void TpesqVendaF::HintDaUnidade(int x, int y)
{
    const U::TModo modo = Modo();
    if (modo != U::TModo::Hotel && modo != U::TModo::Estacionamento) return;
    Timer3->SetEnabled(false);
    Timer3->SetEnabled(true);
    const QModelIndex celula = suiDBGrid2->indexAt(QPoint(x, y));
    if (celula.row() == celulaLinha_ && celula.column() == celulaColuna_) return;
    celulaLinha_ = celula.row();
    celulaColuna_ = celula.column();
    if (!celula.isValid() || celula.column() != 0 || !qryApartamentos->Active()) {
        HintUnidade.clear();
        JanelaHint->hide();
        return;
    }
    qryApartamentos->SetRecNo(celula.row() + 1);
    TField* produto = qryApartamentos->FindField(QStringLiteral("COD_PRODUTO"));
    const QString texto =
        produto && !produto->IsNull()
            ? U::HintReservas(*db_, produto->AsInteger(), Relogio ? Relogio().date() : QDate::currentDate())
            : QString();
    if (texto == HintUnidade) return;
    HintUnidade = texto;
    if (texto.isEmpty()) {
        JanelaHint->hide();
        return;
    }
    // At the pointer moved 16 pixels right and down, at most a third of the screen wide; kept
    // inside the form, which the units panel borders on the right.
    const int tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 1200;
    JanelaHint->setText(texto);
    const int natural = JanelaHint->fontMetrics().boundingRect(QRect(0, 0, tela, tela), 0, texto).width() +
                        2 * (JanelaHint->margin() + JanelaHint->frameWidth()) + 2;
    const int largura = std::min({natural, tela / 3, width()});
    const int altura = JanelaHint->heightForWidth(largura);
    QPoint canto = suiDBGrid2->viewport()->mapTo(this, QPoint(x, y)) + QPoint(16, 16);
    canto.setX(std::max(0, std::min(canto.x(), width() - largura)));
    canto.setY(std::max(0, std::min(canto.y(), height() - altura)));
    JanelaHint->setGeometry(QRect(canto, QSize(largura, altura)));
    JanelaHint->raise();
    JanelaHint->show();
}

void TpesqVendaF::BotoesEstadia()
{
    const U::TModo modo = Modo();
    btnCheckoutHoje->SetVisible(modo != U::TModo::Generico);
    for (const TTelaEstadia& t : kTelasEstadia) {
        TButton* b = this->*t.Botao;
        if (modo == U::TModo::Locacao && t.Botao == &TpesqVendaF::btnContasReceber) continue;
        const bool pronta = PrincipalScreens::Available(QLatin1String(t.Tela));
        if (!pronta) b->SetEnabled(false);
        b->SetHint(pronta
                       ? QString()
                       : QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(QString::fromUtf8(t.Titulo)));
    }
    AcoesEstadiaDoModo();
}

void TpesqVendaF::CheckoutDeHoje()
{
    // The list is searched once, with today's period.
    Filtros->SoOPrimeiro((Relogio ? Relogio() : QDateTime::currentDateTime()).date());
    ExecutaPesquisa();
}

void TpesqVendaF::VisualizarCheckin()
{
    const U::TModo modo = Modo();
    if (modo == U::TModo::Estacionamento) {
        AbreEntradaVeiculo(false, false);
        return;
    }
    if (modo == U::TModo::Locacao) {
        AbreTelaEstadia(QStringLiteral("TConsultaPrecoF"), QStringLiteral("Produtos"));
        return;
    }
    Filtros->rbPreset[1]->SetChecked(true);
    edtPesquisa->Clear();
    Filtros->cbTodosOsDias->SetChecked(true);
    ExecutaPesquisa();
}

int TpesqVendaF::VendaSelecionada() const
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return 0;
    TField* f = qryLocaliza->FindField(QStringLiteral("REFERENCIA"));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

void TpesqVendaF::AbreEntradaVeiculo(bool alterar, bool vazia)
{
    namespace E = EntradaVeiculosRules;
    const int venda = vazia ? -1 : VendaSelecionada();
    if (!vazia && venda <= 0) return;
    E::Request() = E::TRequest{venda, alterar, true};
    if (alterar) {
        if (AbreTelaEstadia(QStringLiteral("TcadEntradaVeiculosF"), QStringLiteral("Entrada de Veículos")))
            ExecutaPesquisa();
    } else {
        AbreTelaEstadia(QStringLiteral("TrelEntradaVeiculosF"), QStringLiteral("Ficha de Entrada de Veículo"));
    }
    E::Request() = E::TRequest{};
}

void TpesqVendaF::MenuHotelPopup()
{
    const bool doGrade = Application->FocusedControl() == suiDBGrid2;
    bool ocupado = true;
    if (doGrade && qryApartamentos->Active() && !qryApartamentos->IsEmpty()) {
        const QVariant apto = qryApartamentos->FieldByName(QStringLiteral("PROD_APTO"))->AsVariant();
        TField* estado = qryApartamentos->FindField(QStringLiteral("PROD_APTO_OCUPADO"));
        ocupado = U::UnidadeOcupada(Modo(), estado ? estado->AsString() : QString());
        VisualizarCheckin();
        if (qryLocaliza->Active()) qryLocaliza->Locate(QStringLiteral("PROD_APTO"), apto);
    }
    const bool todos = !doGrade || ocupado;
    for (int i = 0; i < pmHotel->Items()->Count(); ++i) {
        TMenuItem* item = pmHotel->Items()->Items(i);
        if (item == miDesfazerCheckout) continue;
        item->SetEnabled(item == miCheckinHotel ? !todos : todos);
    }
    // The entries of the stay screens are the buttons': off while their screen is missing.
    for (TMenuItem* mi : {miEntradaSaidaHospede, miCorrigirValores})
        mi->SetEnabled(mi->Enabled() && btnContasReceber->Enabled());
    miAlterarConsumo->SetEnabled(miAlterarConsumo->Enabled() && btnOutrosServicos->Enabled());
}
