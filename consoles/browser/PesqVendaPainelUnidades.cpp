/*
 * Lists the units of the current mode in a grid and shows a reservation hint while the pointer is
 * over a unit's picture. Abre loads the query and the reserved set, which the grid's painting
 * reads through callbacks; Atual then reports the record the dataset stands on. Mouse moves go to
 * HintDaUnidade, which restarts Timer3, and the timer hides the hint and forgets the cell. Choices
 * and reload requests go out through TLigacao, so the browser decides what follows.
 */
#include "consoles/browser/PesqVendaPainelUnidades.h"

#include "consoles/browser/PesqVendaDiariasGrava.h"
#include "consoles/browser/PesqVendaPintura.h"
#include "consoles/browser/PesqVendaUnidades.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace U = PesqVendaRules;

// Escolhida, Atualiza and Modo are called without a test and must be filled; only Relogio may be
// empty. The handlers capture `this`, so the panel must outlive the events of its controls.
TPainelUnidades::TPainelUnidades(QWidget* dono, TDatabase& db, TPopupMenu* menu, TLigacao ligacao)
    : dono_(dono), db_(db), ligacao_(std::move(ligacao))
{
    pnlUnidades = new TPanel(dono);
    pnlUnidades->SetName(QStringLiteral("pnlUnidades"));
    pnlUnidades->SetBounds(679, 44, 131, 470);
    pnlUnidades->SetVisible(false);
    lblTituloUnidades = new TLabel(pnlUnidades);
    lblTituloUnidades->SetBounds(4, 2, 123, 18);
    btnAtualizarUnidades = new TButton(pnlUnidades);
    btnAtualizarUnidades->SetName(QStringLiteral("btnAtualizarUnidades"));
    btnAtualizarUnidades->SetCaption(QStringLiteral("Atualizar"));
    btnAtualizarUnidades->SetBounds(2, 22, 63, 24);
    // Only asks the browser to refresh; the list does not reload until Abre is called.
    btnAtualizarUnidades->OnClick = [this](TObject*) { ligacao_.Atualiza(); };
    btnImprimirUnidades = new TButton(pnlUnidades);
    btnImprimirUnidades->SetName(QStringLiteral("btnImprimirUnidades"));
    btnImprimirUnidades->SetCaption(QStringLiteral("Imprimir"));
    btnImprimirUnidades->SetBounds(66, 22, 63, 24);
    // The listing of rented and free containers, when the program has it.
    btnImprimirUnidades->SetEnabled(PrincipalScreens::Available(QStringLiteral("TrelCacambasLocadasF")));
    btnImprimirUnidades->OnClick = [](TObject*) {
        // The main window is tested at the click, since it may not exist although the screen is
        // registered.
        if (principalF) PrincipalScreens::Open(QStringLiteral("TrelCacambasLocadasF"), *principalF);
    };

    qryApartamentos = new TQuery(&db_);
    dsApartamentos = new TDataSource(qryApartamentos);
    suiDBGrid2 = new TDBGrid(pnlUnidades);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(2, 48, 127, 420);
    suiDBGrid2->SetDataSource(dsApartamentos);
    suiDBGrid2->SetReadOnly(true);
    // The picture column has no field and must stay first: HintDaUnidade answers for column 0
    // only.
    suiDBGrid2->AddColumn(QString(), QString(), 30);
    TColumn* numero = suiDBGrid2->AddColumn(QStringLiteral("PROD_APTO"), QStringLiteral("Nº Apto"), 65);
    numero->SetAlignment(Qt::AlignCenter);
    suiDBGrid2->SetPopupMenu(menu);
    // The number's cell coloured by the unit's state, the others its picture.
    PesqVendaPintura::LigaUnidades(
        *suiDBGrid2, *qryApartamentos, [this] { return ligacao_.Modo(); },
        [this]() -> const QSet<int>& { return reservados_; });
    suiDBGrid2->OnDblClick = [this](TObject*) { ligacao_.Escolhida(); };
    suiDBGrid2->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) ligacao_.Escolhida();
    };
    suiDBGrid2->OnMouseMove = [this](TObject*, TShiftState, int x, int y) { HintDaUnidade(x, y); };
    // A child of the form and not of the 131 pixel panel, which would clip it.
    JanelaHint = new QLabel(dono);
    JanelaHint->setObjectName(QStringLiteral("JanelaHint"));
    JanelaHint->setWordWrap(true);
    // Plain text, so that characters such as "<" in reservation data are shown as they are and not
    // read as markup.
    JanelaHint->setTextFormat(Qt::PlainText);
    JanelaHint->setMargin(3);
    JanelaHint->setAutoFillBackground(true);
    JanelaHint->setFrameShape(QFrame::Box);
    QPalette cores = JanelaHint->palette();
    cores.setColor(QPalette::Window, QColor(255, 255, 225));
    cores.setColor(QPalette::WindowText, Qt::black);
    JanelaHint->setPalette(cores);
    JanelaHint->hide();
    Timer3 = new TTimer(dono);
    Timer3->SetName(QStringLiteral("Timer3"));
    Timer3->SetInterval(3000);
    Timer3->SetEnabled(false);
    Timer3->OnTimer = [this](TObject*) {
        Timer3->SetEnabled(false);
        HintUnidade.clear();
        // Forgetting the cell lets the next move over the same unit show its hint again; otherwise
        // the same-cell test would keep it hidden.
        celulaLinha_ = celulaColuna_ = -1;
        JanelaHint->hide();
    };
}

TPainelUnidades::~TPainelUnidades()
{
    // The data source refers to the query, so it goes first.
    delete dsApartamentos;
    delete qryApartamentos;
}

// Without a clock from the browser, the computer's date is used.
QDate TPainelUnidades::Hoje() const { return ligacao_.Relogio ? ligacao_.Relogio().date() : QDate::currentDate(); }

// Reloads the list for the mode in force now and returns its row count. A database error is not
// caught here and reaches the caller, unlike in VerificaOcupacao.
int TPainelUnidades::Abre()
{
    const U::TModo modo = ligacao_.Modo();
    const U::TSqlUnidades sql = U::SqlUnidades(modo);
    qryApartamentos->Close();
    qryApartamentos->SQL.SetText(sql.Sql);
    // The parameters are bound by name after the new text is set, because they belong to that
    // text.
    for (const auto& [nome, valor] : sql.Params) qryApartamentos->ParamByName(nome).SetValue(valor);
    qryApartamentos->Open();
    // The other modes get an empty set, so marks from an earlier hotel list do not remain.
    reservados_ = modo == U::TModo::Hotel ? U::Reservados(db_, Hoje()) : QSet<int>{};
    // The reserved set is not part of the dataset, so its change does not repaint the grid by
    // itself.
    suiDBGrid2->viewport()->update();
    return qryApartamentos->RecordCount();
}

// Leaves the listed rows as they were; Abre must follow for the grid to show the new occupancy.
void TPainelUnidades::VerificaOcupacao()
{
    try {
        PesqVendaRules::VerificaOcupados(db_);
    } catch (const std::exception& e) {
        const auto* r = dynamic_cast<const rtl::Exception*>(&e);
        MessageDlg(QStringLiteral("Não foi possível atualizar a ocupação: ") +
                       (r ? r->Message() : QString::fromUtf8(e.what())),
                   mtError, {mbOK});
    }
}

std::optional<TPainelUnidades::TUnidade> TPainelUnidades::Atual() const
{
    if (!qryApartamentos->Active() || qryApartamentos->IsEmpty()) return std::nullopt;
    // This column is optional in the mode's statement: when absent, UnidadeOcupada gets an empty
    // text. PROD_APTO is required, hence FieldByName below.
    TField* ocupado = qryApartamentos->FindField(QStringLiteral("PROD_APTO_OCUPADO"));
    TField* apto = qryApartamentos->FieldByName(QStringLiteral("PROD_APTO"));
    return TUnidade{apto->AsString(), apto->AsVariant(),
                    U::UnidadeOcupada(ligacao_.Modo(), ocupado ? ocupado->AsString() : QString())};
}

bool TPainelUnidades::TemFoco() const { return Application->FocusedControl() == suiDBGrid2; }

void TPainelUnidades::Mostra(bool visivel, const QString& titulo)
{
    pnlUnidades->SetVisible(visivel);
    lblTituloUnidades->SetCaption(titulo);
}

// Asks relative to the form, so the answer is right even while the form itself is hidden, when
// isVisible() would be false.
bool TPainelUnidades::Visivel() const { return pnlUnidades->isVisibleTo(dono_); }

// The left edge is 679, as in the constructor, and the right edge stays at 810; an `extra` of 100
// leaves a height of 370.
void TPainelUnidades::Coloca(int extra) { pnlUnidades->setGeometry(10 + 800 - 131, 44, 131, 470 - extra); }

void TPainelUnidades::HintDaUnidade(int x, int y)
{
    const U::TModo modo = ligacao_.Modo();
    if (modo != U::TModo::Hotel && modo != U::TModo::Estacionamento) return;
    // Switching off and on restarts the count, even for a move inside the same cell, so the hint
    // ends 3 seconds after the last move.
    Timer3->SetEnabled(false);
    Timer3->SetEnabled(true);
    const QModelIndex celula = suiDBGrid2->indexAt(QPoint(x, y));
    // Avoids a reservation query for each pixel moved. Outside the rows the index is -1, -1, which
    // equals the reset state, when the hint is already hidden.
    if (celula.row() == celulaLinha_ && celula.column() == celulaColuna_) return;
    celulaLinha_ = celula.row();
    celulaColuna_ = celula.column();
    if (!celula.isValid() || celula.column() != 0 || !qryApartamentos->Active()) {
        HintUnidade.clear();
        JanelaHint->hide();
        return;
    }
    // Record numbers start at 1, grid rows at 0. This moves the dataset's cursor, so Atual()
    // reports the hovered unit from here on.
    qryApartamentos->SetRecNo(celula.row() + 1);
    TField* produto = qryApartamentos->FindField(QStringLiteral("COD_PRODUTO"));
    const QString texto =
        produto && !produto->IsNull() ? U::HintReservas(db_, produto->AsInteger(), Hoje()) : QString();
    // A neighbour with the same text leaves the window where it is.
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
    // Width of the text without wrapping, plus margin and frame on both sides and 2 spare pixels:
    // with margin 3 and frame 1 that adds 10.
    const int natural = JanelaHint->fontMetrics().boundingRect(QRect(0, 0, tela, tela), 0, texto).width() +
                        2 * (JanelaHint->margin() + JanelaHint->frameWidth()) + 2;
    // On a 1920 pixel screen a text of 900 is cut to 640 and wraps. The height has to be asked for
    // after this, since it depends on the final width.
    const int largura = std::min({natural, tela / 3, dono_->width()});
    const int altura = JanelaHint->heightForWidth(largura);
    QPoint canto = suiDBGrid2->viewport()->mapTo(dono_, QPoint(x, y)) + QPoint(16, 16);
    // In a form 1000 wide, a hint of 300 that would start at 850 moves back to 700. The outer max
    // keeps the top left corner visible if the hint is larger than the form.
    canto.setX(std::max(0, std::min(canto.x(), dono_->width() - largura)));
    canto.setY(std::max(0, std::min(canto.y(), dono_->height() - altura)));
    JanelaHint->setGeometry(QRect(canto, QSize(largura, altura)));
    JanelaHint->raise();
    JanelaHint->show();
}
