/*
 * Runs the club's contract console, in which a holder is searched and the members, contracts,
 * instalments, cards and skin screenings are listed. CurrentHolder drives the lists through query
 * events: opening the members opens the holder's contracts, moving among members reloads
 * screenings and cards, and moving among contracts reloads instalments. Menu items and action
 * buttons do no work themselves; RunAction calls a handler that other code registered for the
 * TAction. UpdateMenus must follow changes of state, because it combines the registered handlers
 * with the menu rules. SQL, colours and rules come from cadContratoClubeRules, and the logged
 * user's row decides which panels start covered.
 */
#include "leisure/club/cadContratoClubeU.h"

#include "core/DadosU.h"
#include "core/SenhaTecladoU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace R = cadContratoClubeRules;
using R::TAction;

// Points to the console built last. With several consoles alive the older ones are not reachable
// through it, and the destructor clears it only when it still points to the one being destroyed.
TcadContratoClubeF* cadContratoClubeF = nullptr;

// ---- Actions of other units ----------------------------------------------------------------

namespace cadContratoClubeActions {

namespace {
// The map is a local static, built at the first call, so registering during the start of the
// program does not depend on the order in which units are initialised. It is shared by every open
// console and has no lock.
std::map<TAction, std::function<void()>>& Handlers()
{
    static std::map<TAction, std::function<void()>> handlers;
    return handlers;
}
} // namespace

// A second registration for the same action replaces the first. Consoles are not told: their items
// change at the next UpdateMenus, for instance when a popup menu opens.
void Register(TAction action, std::function<void()> handler) { Handlers()[action] = std::move(handler); }
void Unregister(TAction action) { Handlers().erase(action); }
bool Registered(TAction action) { return Handlers().count(action) > 0; }
// Hands out a copy, or an empty function when nothing is registered, so the caller must test it
// before calling.
std::function<void()> Handler(TAction action)
{
    const auto it = Handlers().find(action);
    return it == Handlers().end() ? std::function<void()>() : it->second;
}
void Reset() { Handlers().clear(); }

} // namespace cadContratoClubeActions

namespace {

namespace A = cadContratoClubeActions;

// Closed or empty queries, missing fields and nulls all become an empty string. The checks of
// rights depend on this: with no logged user the text is not "S", and the right counts as not
// given.
QString Text(TDataSet* ds, const char* field)
{
    if (!ds || !ds->Active() || ds->IsEmpty()) return QString();
    TField* f = ds->FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Not to be confused with rtl::DateOf, which cuts the time from a date. This one reads a field and
// gives nullopt where Text would give an empty string, so a missing date is not taken for day
// zero.
std::optional<rtl::TDateTime> DateOf(TDataSet* ds, const char* field)
{
    if (!ds || !ds->Active() || ds->IsEmpty()) return std::nullopt;
    TField* f = ds->FindField(QLatin1String(field));
    if (!f || f->IsNull()) return std::nullopt;
    return f->AsDateTime();
}

// A field absent from the result is skipped, so a format may be asked for a column that a given
// SQL does not bring. The dataset itself must not be null.
void SetFormat(TDataSet* ds, const char* field, const QString& format)
{
    if (TField* f = ds->FindField(QLatin1String(field))) f->DisplayFormat = format;
}

// The small pictures of the image list: a hand-over tick and a coin.
QImage TickPicture()
{
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(2, 6, 5, 9);
    p.drawLine(5, 9, 10, 2);
    return image;
}

QImage CoinPicture()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(230, 180, 30));
    p.setPen(QColor(150, 110, 0));
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QColor(90, 60, 0));
    p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("$"));
    return image;
}

// The canvas keeps its font from one cell to the next, so the strike-out is taken away first and
// put back when the look asks for it. Without the mask a struck row would pass its line on to the
// rows painted after it. Other styles, such as bold, are kept.
void ApplyLook(TCanvas* canvas, const R::TCellLook& look)
{
    canvas->Brush().SetColor(look.Background);
    canvas->Font().SetColor(look.Text);
    TFontStyles style = canvas->Font().Style() & ~fsStrikeOut;
    if (look.StrikeOut) style |= fsStrikeOut;
    canvas->Font().SetStyle(style);
}

} // namespace

// ---- Building ------------------------------------------------------------------------------

TcadContratoClubeF::TcadContratoClubeF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    // The database is the one given, else that of dadosF, else none. LoadPrices checks for the
    // last case before it reads the club's profiles.
    cadContratoClubeF = this;
    setObjectName(QStringLiteral("cadContratoClubeF"));
    SetCaption(QStringLiteral("Contratos de Associados"));
    SetBounds(0, 0, 1366, 740);
    ImageList1 = new TImageList(16, 16);
    // The order fixes the picture numbers: DrawCards asks for number 0 and expects the tick.
    ImageList1->Add(TickPicture());
    ImageList1->Add(CoinPicture());
    // The queries come first because the grids and the memo take their data sources while being
    // built. The menus come last because they are attached to finished grids.
    BuildQueries();
    BuildHolderBar();
    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(6, 66, 1354, 470);
    tsDependentes = new TTabSheet(PageControl1);
    tsDependentes->SetName(QStringLiteral("tsDependentes"));
    tsDependentes->SetCaption(QStringLiteral("Dependentes / Convidados"));
    tsOutras = new TTabSheet(PageControl1);
    tsOutras->SetName(QStringLiteral("tsOutras"));
    tsOutras->SetCaption(QStringLiteral("Outras"));
    BuildMembersPage();
    BuildOtherPage();
    BuildBottomBar();
    BuildMenus();

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TcadContratoClubeF::~TcadContratoClubeF()
{
    if (cadContratoClubeF == this) cadContratoClubeF = nullptr;
    // The menus go first, and MenuActions is emptied with them, since its keys are items of these
    // menus and would be left dangling.
    for (TPopupMenu* m : {pmDependentes, pmContratos, pmParcelas, pmTriagem, pmCarteirinha}) delete m;
    MenuActions.clear();
    for (TDataSource* ds : {dsTriagem, dsCarteirinha, dsParcelas, dsContratos, dsDependentes}) delete ds;
    // The events are cut before each delete. A query that closes while being destroyed would
    // otherwise run AfterClose, and UpdateMenus would read queries already gone and menus no
    // longer there. A new event on one of these queries has to be cut here too.
    for (TQuery* q : {qryTriagem, qryCarteirinha, qryParcelas, qryContratos, qryDependentes}) {
        q->AfterOpen = nullptr;
        q->AfterScroll = nullptr;
        q->AfterClose = nullptr;
        q->BeforeOpen = nullptr;
        delete q;
    }
    delete ImageList1;
}

void TcadContratoClubeF::BuildQueries()
{
    // Creates the query and its data source together and hands both back through the references.
    // The source is created after the query because it is built on it.
    auto query = [this](const char* name, TQuery*& q, TDataSource*& ds) {
        q = new TQuery(db_);
        q->Name = QLatin1String(name);
        ds = new TDataSource(q);
    };
    query("qryDependentes", qryDependentes, dsDependentes);
    query("qryContratos", qryContratos, dsContratos);
    query("qryParcelas", qryParcelas, dsParcelas);
    query("qryCarteirinha", qryCarteirinha, dsCarteirinha);
    query("qryTriagem", qryTriagem, dsTriagem);
    // These three texts never change, so they are set once. The members' text is set before each
    // opening and the screening's in OpenScreening, because they depend on the view, the check box
    // or the search.
    qryContratos->SQL.SetText(R::ContractsSql());
    qryParcelas->SQL.SetText(R::InstalmentsSql());
    qryCarteirinha->SQL.SetText(R::CardsSql());

    // A calculated column, not one of the SQL, so it is added before the first opening. A null
    // birth date leaves it blank. The age is counted up to Today(), so it follows Clock when one
    // is set.
    qryDependentes->AddCalcField(QStringLiteral("IDADE"), ftString, 4);
    qryDependentes->OnCalcFields = [this](TDataSet* d) {
        TField* birth = d->FieldByName(QStringLiteral("DT_NASCIMENTO"));
        d->FieldByName(QStringLiteral("IDADE"))
            ->SetAsString(birth->IsNull() ? QString()
                                          : QString::number(FuncoesU::AgeInYears(birth->AsDateTime(), Today())));
    };
    // These events chain the lists. BeforeOpen writes SQL and parameter, AfterOpen brings the
    // contracts, AfterScroll the current member's screenings and cards. Code that opens or moves
    // qryDependentes therefore sets off further queries.
    qryDependentes->BeforeOpen = [this](TDataSet* d) { qryDependentesBeforeOpen(d); };
    qryDependentes->AfterOpen = [this](TDataSet* d) { qryDependentesAfterOpen(d); };
    qryDependentes->AfterScroll = [this](TDataSet* d) { qryDependentesAfterScroll(d); };
    qryDependentes->AfterClose = [this](TDataSet*) { UpdateMenus(); };
    qryContratos->AfterOpen = [this](TDataSet* d) { qryContratosAfterOpen(d); };
    qryContratos->AfterScroll = [this](TDataSet* d) { qryContratosAfterScroll(d); };
    qryCarteirinha->AfterOpen = [](TDataSet* d) {
        SetFormat(d, "CARTEIRINHA_INICIO", QStringLiteral("dd/mm/yyyy"));
        SetFormat(d, "CARTEIRINHA_VALIDADE", QStringLiteral("dd/mm/yyyy"));
        SetFormat(d, "CARTEIRINHA_VALOR", QStringLiteral("###,###,##0.00"));
    };
    qryTriagem->AfterOpen = [](TDataSet* d) {
        SetFormat(d, "TRIAGEM_DTEXAME", QStringLiteral("dd/mm/yyyy"));
        SetFormat(d, "TRIAGEM_VALIDADE", QStringLiteral("dd/mm/yyyy"));
        SetFormat(d, "TRIAGEM_VALOR", QStringLiteral("###,###,##0.00"));
    };
    qryParcelas->AfterOpen = [](TDataSet* d) {
        SetFormat(d, "DT_VENCIMENTO", QStringLiteral("dd/mm/yyyy"));
        SetFormat(d, "PARCELA", QStringLiteral("00"));
        SetFormat(d, "VL_PARCELA", QStringLiteral("###,###,##0.00"));
    };
    // Nothing hangs below these three lists, so moving in them just refreshes the menus, whose
    // rules look at the charge of the current card or screening.
    for (TQuery* q : {qryCarteirinha, qryTriagem, qryParcelas}) q->AfterScroll = [this](TDataSet*) { UpdateMenus(); };
}

void TcadContratoClubeF::BuildHolderBar()
{
    pnlTitular = new TPanel(this);
    pnlTitular->SetName(QStringLiteral("pnlTitular"));
    pnlTitular->SetBounds(6, 4, 1354, 58);
    const vcl::TLabels label(pnlTitular, 20);
    // Boxes start read-only and outside the tab order, as they show data of the chosen holder. The
    // name box is the exception and gets both back just below.
    auto edit = [this](const char* name, int x, int w) {
        auto* e = new TEdit(pnlTitular);
        e->SetName(QLatin1String(name));
        e->SetBounds(x, 6, w, 24);
        e->SetReadOnly(true);
        e->SetTabStop(false);
        return e;
    };
    label(QStringLiteral("Titular:"), 8, 8, 56);
    edtTitular = edit("edtTitular", 66, 380);
    edtTitular->SetReadOnly(false);
    edtTitular->SetTabStop(true);
    edtTitular->SetCharCase(ecUpperCase);
    edtTitular->SetShowHint(true);
    label(QStringLiteral("CPF:"), 456, 8, 36);
    edtCPF = edit("edtCPF", 494, 140);
    label(QStringLiteral("Dt.Nasc:"), 644, 8, 62);
    edtDtNasc = edit("edtDtNasc", 708, 96);
    label(QStringLiteral("Idade:"), 814, 8, 48);
    edtIdade = edit("edtIdade", 864, 44);
    label(QStringLiteral("anos."), 912, 8, 44);
    lblAviso = label(QString(), 8, 34, 10);
    lblAviso->SetName(QStringLiteral("lblAviso"));
    // The label must size itself to its text, because edtTitularChange places the link with the
    // holder's name right after its width.
    lblAviso->SetAutoSize(true);
    lblAviso->Font().SetColor(clRed);
    lblAviso->Font().SetBold(true);
    lblAviso->SetEnabled(false);
    lblTitularLink = label(QString(), 10, 34, 10);
    lblTitularLink->SetName(QStringLiteral("lblTitularLink"));
    lblTitularLink->SetAutoSize(true);
    lblTitularLink->Font().SetColor(clBlue);
    lblTitularLink->Font().SetStyle(fsUnderline | fsBold);
    lblTitularLink->SetCursor(crHandPoint);
    lblTitularLink->SetVisible(false);

    // OnChange also fires when the code sets the text. Code that fills this box has to raise
    // searching_ around the call, or the search window opens.
    edtTitular->OnChange = [this](TObject* s) { edtTitularChange(s); };
    // The hint is taken from the box at the moment the mouse enters, so a name too long for the
    // box can still be read in full.
    edtTitular->OnMouseEnter = [this](TObject*) { edtTitular->SetHint(edtTitular->Text()); };
    lblTitularLink->OnClick = [this](TObject* s) { lblTitularLinkClick(s); };
}

namespace {

// Builds a read-only grid: changes go through the actions, not through the cells. With rowSelect
// the whole line is marked, without it a single cell has the focus. DrawCards and DrawScreening
// rely on that difference when they paint the focused cell.
TDBGrid* MakeGrid(QWidget* parent, const char* name, TDataSource* ds, vcl::TBounds b, bool rowSelect, bool multiSelect)
{
    auto* g = new TDBGrid(parent);
    g->SetName(QLatin1String(name));
    g->SetDataSource(ds);
    g->SetBounds(b.left, b.top, b.width, b.height);
    g->SetReadOnly(true);
    TDBGridOptions o = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgAlwaysShowSelection;
    if (rowSelect) o |= dgRowSelect;
    if (multiSelect) o |= dgMultiSelect;
    g->SetOptions(o);
    return g;
}

// A coloured label that explains a row colour. It is not tied to the drawing code, so a colour
// changed in the rules has to be changed at the matching legend too.
TLabel* Legend(QWidget* parent, const QString& caption, TColor color, TColor text, int x, int y, int w)
{
    TLabel* l = vcl::MakeLabel(parent, caption, {x, y, w, 18});
    l->SetAlignment(taCenter);
    l->SetColor(color);
    l->Font().SetColor(text);
    return l;
}

// Makes the panel that hides a grid until access is given. It takes the same bounds as the grid it
// covers and starts invisible; FormShow decides whether it appears. The hand cursor is there
// because a click asks for the authorisation.
TPanel* Cover(QWidget* parent, const char* name, const QString& title, vcl::TBounds b)
{
    auto* c = new TPanel(parent);
    c->SetName(QLatin1String(name));
    c->SetBounds(b.left, b.top, b.width, b.height);
    c->SetColor(TColor(0x5E4A3A));
    c->Font().SetColor(clWhite);
    c->Font().SetBold(true);
    c->SetCaption(title + QStringLiteral(" - Acesso Bloqueado"));
    c->SetCursor(crHandPoint);
    c->SetVisible(false);
    return c;
}

} // namespace

void TcadContratoClubeF::BuildMembersPage()
{
    QWidget* p = tsDependentes;
    chkNaoImprimiu = new TCheckBox(p);
    chkNaoImprimiu->SetName(QStringLiteral("chkNaoImprimiu"));
    chkNaoImprimiu->SetCaption(QStringLiteral("Não imprimiu ingresso"));
    chkNaoImprimiu->SetBounds(8, 4, 200, 20);
    // Several members can be marked here, and CurrentRows hands the marked people on to the
    // dialogs. The IDADE column shows the calculated field, so its name must match the one given
    // to AddCalcField.
    grdDependentes = MakeGrid(p, "grdDependentes", dsDependentes, {8, 26, 640, 346}, true, true);
    grdDependentes->AddColumn(QStringLiteral("DT_ACESSO"), QStringLiteral("Dt.Acesso"), 70);
    grdDependentes->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Nome"), 230);
    grdDependentes->AddColumn(QStringLiteral("DT_NASCIMENTO"), QStringLiteral("Nascimento"), 76);
    grdDependentes->AddColumn(QStringLiteral("IDADE"), QStringLiteral("Idade"), 44);
    grdDependentes->AddColumn(QStringLiteral("DEPENDENTESCLUB_PARENTESTO"), QStringLiteral("Parentesco"), 110);
    grdDependentes->AddColumn(QStringLiteral("CPF_CNPJ"), QStringLiteral("CPF"), 100);
    auto view = [p](const char* name, const QString& caption, int x) {
        auto* b = new TButton(p);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, 378, 104, 28);
        return b;
    };
    btnDependentes = view("btnDependentes", QStringLiteral("Dependentes"), 8);
    btnConvidados = view("btnConvidados", QStringLiteral("Convidados"), 116);
    btnParente = view("btnParente", QStringLiteral("Parente"), 224);
    Legend(p, QStringLiteral("Débito"), R::kLightRed, clWhite, 8, 414, 70);
    Legend(p, QStringLiteral("Já visitou"), clWindow, clWindowText, 82, 414, 80);
    Legend(p, QStringLiteral("Completou 5 anos depois contrato"), R::kViolet, clWhite, 166, 414, 230);
    Legend(p, QStringLiteral("Completou 5 anos este ano"), clFuchsia, clWhite, 400, 414, 190);

    btnPainelDireito = new TButton(p);
    btnPainelDireito->SetName(QStringLiteral("btnPainelDireito"));
    btnPainelDireito->SetCaption(QStringLiteral(">>"));
    btnPainelDireito->SetBounds(654, 26, 26, 346);

    pnlDireita = new TPanel(p);
    pnlDireita->SetName(QStringLiteral("pnlDireita"));
    pnlDireita->SetBounds(686, 0, 656, 440);
    pnlCarteirinha = new TPanel(pnlDireita);
    pnlCarteirinha->SetName(QStringLiteral("pnlCarteirinha"));
    pnlCarteirinha->SetBounds(2, 2, 652, 206);
    Legend(pnlCarteirinha, QStringLiteral("Carteirinha"), clNavy, clWhite, 4, 2, 100);
    Legend(pnlCarteirinha, QStringLiteral("Retirada"), clWindow, clWindowText, 108, 2, 80);
    Legend(pnlCarteirinha, QStringLiteral("Débito"), R::kLightRed, clWhite, 192, 2, 70);
    Legend(pnlCarteirinha, QStringLiteral("Vencida"), clWindow, R::kLightRed, 266, 2, 70);
    grdCarteirinha = MakeGrid(pnlCarteirinha, "grdCarteirinha", dsCarteirinha, {4, 24, 644, 178}, false, false);
    grdCarteirinha->AddColumn(QStringLiteral("CARTEIRINHA_INICIO"), QStringLiteral("Dt.Inicio"), 90);
    grdCarteirinha->AddColumn(QStringLiteral("CARTEIRINHA_VALIDADE"), QStringLiteral("Validade"), 90);
    grdCarteirinha->AddColumn(QStringLiteral("CARTEIRINHA_PASSAPORTE"), QStringLiteral("Nº"), 90);
    grdCarteirinha->AddColumn(QStringLiteral("CARTEIRINHA_VALOR"), QStringLiteral("Valor"), 90);
    // The rectangle repeats that of the grid created just before. If one is moved or resized the
    // other must follow, or part of the list shows beside the cover.
    capaCarteirinha = Cover(pnlCarteirinha, "capaCarteirinha", QStringLiteral("Carteirinha"), {4, 24, 644, 178});

    pnlTriagem = new TPanel(pnlDireita);
    pnlTriagem->SetName(QStringLiteral("pnlTriagem"));
    pnlTriagem->SetBounds(2, 212, 652, 226);
    Legend(pnlTriagem, QStringLiteral("Triag.Pele"), clNavy, clWhite, 4, 2, 100);
    Legend(pnlTriagem, QStringLiteral("Aguardando"), R::kPurple, clWhite, 108, 2, 90);
    Legend(pnlTriagem, QStringLiteral("Reprovado"), clFuchsia, clWhite, 202, 2, 90);
    Legend(pnlTriagem, QStringLiteral("Débito"), R::kLightRed, clWhite, 296, 2, 70);
    Legend(pnlTriagem, QStringLiteral("Vencida"), clWindow, R::kLightRed, 370, 2, 70);
    // Marks several rows but focuses one cell, so a cell can be selected without being focused;
    // DrawScreening gives the two states different colours.
    grdTriagem = MakeGrid(pnlTriagem, "grdTriagem", dsTriagem, {4, 24, 644, 164}, false, true);
    grdTriagem->AddColumn(QStringLiteral("TRIAGEM_DTEXAME"), QStringLiteral("Dt.Exame"), 84);
    grdTriagem->AddColumn(QStringLiteral("TRIAGEM_VALIDADE"), QStringLiteral("Validade"), 84);
    grdTriagem->AddColumn(QStringLiteral("TRIAGEM_VALOR"), QStringLiteral("Valor"), 74);
    grdTriagem->AddColumn(QStringLiteral("TRIAGEM_MEDICO"), QStringLiteral("Enfermeira"), 110);
    grdTriagem->AddColumn(QStringLiteral("TRIAGEM_APROVADO"), QStringLiteral("Aprovado"), 66);
    grdTriagem->AddColumn(QStringLiteral("TRIAGEM_RESULTADO"), QStringLiteral("Resultado"), 110);
    grdTriagem->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Cliente"), 160);
    capaTriagem = Cover(pnlTriagem, "capaTriagem", QStringLiteral("Triagem de Pele"), {4, 24, 644, 164});
    auto button = [](QWidget* parent, const char* name, const QString& caption, int x, int w) {
        auto* b = new TButton(parent);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, 192, w, 28);
        return b;
    };
    btnPesquisar = button(pnlTriagem, "btnPesquisar", QStringLiteral("PESQUISAR"), 4, 110);
    btnCancelarPesquisa = button(pnlTriagem, "btnCancelarPesquisa", QStringLiteral("Cancelar Pesquisa"), 118, 140);
    btnPainelCarteirinha = button(pnlTriagem, "btnPainelCarteirinha", QStringLiteral("<<"), 612, 36);

    // The three buttons differ in the view they pass. ViewClick stores it and opens the members
    // again.
    btnDependentes->OnClick = [this](TObject*) { ViewClick(R::TView::Dependentes); };
    btnConvidados->OnClick = [this](TObject*) { ViewClick(R::TView::Convidados); };
    btnParente->OnClick = [this](TObject*) { ViewClick(R::TView::Parente); };
    chkNaoImprimiu->OnClick = [this](TObject* s) { chkNaoImprimiuClick(s); };
    btnPainelDireito->OnClick = [this](TObject* s) { btnPainelDireitoClick(s); };
    btnPainelCarteirinha->OnClick = [this](TObject* s) { btnPainelCarteirinhaClick(s); };
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    btnCancelarPesquisa->OnClick = [this](TObject* s) { btnCancelarPesquisaClick(s); };
    capaCarteirinha->OnClick = [this](TObject*) { CoverClick(capaCarteirinha); };
    capaTriagem->OnClick = [this](TObject*) { CoverClick(capaTriagem); };
    grdDependentes->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState s) {
        DrawMembers(r, c, col, s);
    };
    grdCarteirinha->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState s) {
        DrawCards(r, c, col, s);
    };
    grdTriagem->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState s) {
        DrawScreening(r, c, col, s);
    };
}

void TcadContratoClubeF::BuildOtherPage()
{
    QWidget* p = tsOutras;
    vcl::MakeLabel(p, QStringLiteral("Observações"), {8, 4, 200, 18});
    memObservacao = new TDBMemo(p);
    memObservacao->SetName(QStringLiteral("memObservacao"));
    // Bound to the members' source, so the note shown is that of the member current on the first
    // page and changes as the cursor moves there.
    memObservacao->SetDataSource(dsDependentes);
    memObservacao->SetDataField(QStringLiteral("OBSERVACAO"));
    memObservacao->SetReadOnly(true);
    memObservacao->SetBounds(8, 24, 380, 410);

    pnlContratos = new TPanel(p);
    pnlContratos->SetName(QStringLiteral("pnlContratos"));
    pnlContratos->SetBounds(396, 0, 600, 440);
    Legend(pnlContratos, QStringLiteral("  Contratos"), clNavy, clWhite, 4, 2, 592);
    grdContratos = MakeGrid(pnlContratos, "grdContratos", dsContratos, {4, 24, 592, 412}, true, false);
    grdContratos->AddColumn(QStringLiteral("CONTRATOCLUB_DATA"), QStringLiteral("Dt.Contrato"), 80);
    grdContratos->AddColumn(QStringLiteral("CONTRATOCLUB_CREDENCIAL"), QStringLiteral("Nº Contrato"), 100);
    grdContratos->AddColumn(QStringLiteral("CONTRATOCLUB_PLANO"), QStringLiteral("Plano"), 90);
    grdContratos->AddColumn(QStringLiteral("CONTRATOCLUB_PESSOAS"), QStringLiteral("Pessoas"), 56);
    grdContratos->AddColumn(QStringLiteral("CONTRATOCLUB_MAXCONVIDADOS"), QStringLiteral("Max.Conv."), 66);
    grdContratos->AddColumn(QStringLiteral("CONTRATOCLUB_VALOR"), QStringLiteral("Valor"), 86);
    grdContratos->AddColumn(QStringLiteral("CONTRATOCLUB_VENCIMENTO"), QStringLiteral("Vencimento"), 80);
    capaContratos = Cover(pnlContratos, "capaContratos", QStringLiteral("Contratos"), {4, 24, 592, 412});

    pnlFinanceiro = new TPanel(p);
    pnlFinanceiro->SetName(QStringLiteral("pnlFinanceiro"));
    pnlFinanceiro->SetBounds(1002, 0, 340, 440);
    Legend(pnlFinanceiro, QStringLiteral("Financeiro"), clNavy, clWhite, 4, 2, 332);
    grdParcelas = MakeGrid(pnlFinanceiro, "grdParcelas", dsParcelas, {4, 24, 332, 412}, true, false);
    grdParcelas->AddColumn(QStringLiteral("DT_VENCIMENTO"), QStringLiteral("Vencimento"), 90);
    grdParcelas->AddColumn(QStringLiteral("PARCELA"), QStringLiteral("Parc."), 50);
    grdParcelas->AddColumn(QStringLiteral("VL_PARCELA"), QStringLiteral("Valor"), 100);
    capaFinanceiro = Cover(pnlFinanceiro, "capaFinanceiro", QStringLiteral("Financeiro"), {4, 24, 332, 412});

    // Closing the contracts refreshes the menus as well, because the contract items depend on that
    // query being open and having rows.
    qryContratos->AfterClose = [this](TDataSet*) { UpdateMenus(); };
    grdContratos->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState s) {
        DrawContracts(r, c, col, s);
    };
    grdParcelas->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState s) {
        DrawInstalments(r, c, col, s);
    };
    capaContratos->OnClick = [this](TObject*) { CoverClick(capaContratos); };
    capaFinanceiro->OnClick = [this](TObject*) { CoverClick(capaFinanceiro); };
}

void TcadContratoClubeF::BuildBottomBar()
{
    pcPrecos = new TPageControl(this);
    pcPrecos->SetName(QStringLiteral("pcPrecos"));
    pcPrecos->SetBounds(6, 542, 860, 150);
    std::map<QString, TTabSheet*> tabs;
    std::map<QString, int> used;
    // Remembers each sheet by its caption, since the price fields name their tab by it. The names
    // run from tsPreco1 on, and one tab alone is enabled, the one whose caption equals
    // R::kEnabledPriceTab.
    for (const QString& caption : R::PriceTabs()) {
        auto* t = new TTabSheet(pcPrecos);
        t->SetName(QStringLiteral("tsPreco%1").arg(tabs.size() + 1));
        t->SetCaption(caption);
        t->SetEnabled(caption == R::kEnabledPriceTab);
        tabs[caption] = t;
    }
    // Places the boxes of each tab from left to right in the order of the table. The counter in
    // used is kept per tab: the third field of a tab has i = 2 and x = 8 + 2 * 160 = 328. A field
    // naming a tab that PriceTabs does not bring makes at() throw.
    for (const R::TPriceField& f : R::PriceFields()) {
        TTabSheet* t = tabs.at(f.Tab);
        const int i = used[f.Tab]++;
        const int x = 8 + i * 160;
        // People 0 means that the field has a caption of its own. Otherwise the caption is made
        // from the number: 1 gives "1 pessoa:" and 4 gives "4 pessoas:".
        const QString caption =
            f.People == 0 ? f.Caption
                          : QStringLiteral("%1 %2:").arg(f.People).arg(f.People == 1 ? QStringLiteral("pessoa")
                                                                                     : QStringLiteral("pessoas"));
        vcl::MakeLabel(t, caption, {x, 12, 150, 18});
        auto* e = new TFlatEdit(t);
        e->SetName(f.Field);
        e->SetMirav_Tipo(Tmiravtipo::Moeda);
        e->SetBounds(x, 32, 140, 24);
        // A starting text that cannot be read as money leaves the box at the default Currency
        // instead of stopping the building.
        e->SetMirav_Value(R::ReadMoneyText(f.Initial).value_or(rtl::Currency()).ToDouble());
        PriceEdits[f.Field] = e;
    }
    auto button = [this](const char* name, const QString& caption, int x, int y, int w) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, y, w, 34);
        // Disabled until UpdateMenus finds a handler registered for the button's action.
        b->SetEnabled(false);
        return b;
    };
    btnRelCarteirinhas = button("btnRelCarteirinhas", QStringLiteral("Relatório de Carteirinhas"), 876, 548, 236);
    btnRelTriagem = button("btnRelTriagem", QStringLiteral("Relatório de Triagem de Pele"), 1118, 548, 236);
    btnRelBloqueados = button("btnRelBloqueados", QStringLiteral("Rel. Clientes Bloqueados"), 876, 586, 236);
    btnRelClientes = button("btnRelClientes", QStringLiteral("Relatório de Clientes"), 1118, 586, 236);
    btnReceberUsuario = button("btnReceberUsuario", QStringLiteral("Receber por Usuário"), 876, 636, 236);
    btnReceberCliente = button("btnReceberCliente", QStringLiteral("Receber por Cliente"), 1118, 636, 236);
    const std::pair<TButton*, TAction> actions[] = {
        {btnRelCarteirinhas, TAction::RelCarteirinhas},  {btnRelTriagem, TAction::RelTriagem},
        {btnRelBloqueados, TAction::RelBloqueados},      {btnRelClientes, TAction::RelClientes},
        {btnReceberUsuario, TAction::ReceberPorUsuario}, {btnReceberCliente, TAction::ReceberPorCliente},
    };
    // The action is copied into the lambda by an initialiser. The array ends with this method, and
    // a structured binding cannot be captured by its plain name in C++17.
    for (const auto& [b, action] : actions) b->OnClick = [this, action = action](TObject*) { RunAction(action); };
}

void TcadContratoClubeF::BuildMenus()
{
    // Creates an item and enters it in MenuActions, which is what makes UpdateMenus and RunAction
    // know it. Items that merely open a submenu are added with root->Add directly, so they carry
    // no action and their state is left alone.
    auto item = [this](TMenuItem* parent, const QString& caption, TAction action) {
        TMenuItem* i = parent->Add(caption);
        MenuActions[i] = action;
        i->OnClick = [this, action](TObject*) { RunAction(action); };
        return i;
    };
    auto menu = [this](TDBGrid* grid) {
        auto* m = new TPopupMenu(grid);
        grid->SetPopupMenu(m);
        // The state is worked out again just before the menu appears, so a handler registered
        // since the last refresh is already counted.
        m->OnPopup = [this](TObject*) { UpdateMenus(); };
        return m;
    };
    pmDependentes = menu(grdDependentes);
    TMenuItem* root = pmDependentes->Items();
    item(root, QStringLiteral("Cadastro de Clientes"), TAction::CadastroClientes);
    item(root, QStringLiteral("Alterar Cadastro"), TAction::AlterarCadastro);
    item(root, QStringLiteral("Incluir Dependente"), TAction::IncluirDependente);
    item(root, QStringLiteral("Incluir Convidado"), TAction::IncluirConvidado);
    item(root, QStringLiteral("Incluir Parente"), TAction::IncluirParente);
    item(root, QStringLiteral("Alterar Parentesco"), TAction::AlterarParentesco);
    TMenuItem* pago = root->Add(QStringLiteral("Autorizar acesso pago (convidado)"));
    item(pago, QStringLiteral("Autorizar"), TAction::AcessoPagoAutorizar);
    item(pago, QStringLiteral("Imprimir"), TAction::AcessoPagoImprimir);
    item(root, QStringLiteral("Autorizar acesso grátis (convidado)"), TAction::AcessoGratis);
    item(root, QStringLiteral("Transferir Título"), TAction::TransferirTitulo);
    item(root, QStringLiteral("Registrar acesso ao clube"), TAction::RegistrarAcesso);
    item(root, QStringLiteral("Receber"), TAction::ReceberMembro);
    item(root, QStringLiteral("Excluir"), TAction::ExcluirMembro);
    item(root, QStringLiteral("Incluir Contrato"), TAction::IncluirContrato);
    TMenuItem* ingresso = root->Add(QStringLiteral("Imgresso"));
    item(ingresso, QStringLiteral("Emitir ingresso"), TAction::EmitirIngresso);
    item(ingresso, QStringLiteral("Não Impresso"), TAction::NaoImpresso);
    item(ingresso, QStringLiteral("Devolver Crédito"), TAction::DevolverCredito);
    item(root, QStringLiteral("Imprimir Tudo (Todos Usuários)"), TAction::ImprimirTudoTodos);
    item(root, QStringLiteral("Imprimir Tudo (Meu Usuário)"), TAction::ImprimirTudoMeu);

    pmContratos = menu(grdContratos);
    root = pmContratos->Items();
    item(root, QStringLiteral("Alterar"), TAction::AlterarContrato);
    item(root, QStringLiteral("Excluir"), TAction::ExcluirContrato);
    TMenuItem* conferido = root->Add(QStringLiteral("Conferido"));
    item(conferido, QStringLiteral("Sim"), TAction::ConferidoSim);
    item(conferido, QStringLiteral("Não"), TAction::ConferidoNao);

    pmParcelas = menu(grdParcelas);
    item(pmParcelas->Items(), QStringLiteral("Receber"), TAction::ReceberParcela);

    pmTriagem = menu(grdTriagem);
    root = pmTriagem->Items();
    item(root, QStringLiteral("Incluir"), TAction::IncluirTriagem);
    item(root, QStringLiteral("Alterar"), TAction::AlterarTriagem);
    item(root, QStringLiteral("Excluir"), TAction::ExcluirTriagem);
    item(root, QStringLiteral("Receber"), TAction::ReceberTriagem);
    item(root, QStringLiteral("Aprovado"), TAction::TriagemAprovado);
    item(root, QStringLiteral("Reprovado"), TAction::TriagemReprovado);
    item(root, QStringLiteral("Aguardando"), TAction::TriagemAguardando);
    item(root, QStringLiteral("Imprimir Cobrança"), TAction::ImprimirCobrancaTriagem);

    pmCarteirinha = menu(grdCarteirinha);
    root = pmCarteirinha->Items();
    item(root, QStringLiteral("Incluir"), TAction::IncluirCarteirinha);
    item(root, QStringLiteral("Alterar"), TAction::AlterarCarteirinha);
    item(root, QStringLiteral("Excluir"), TAction::ExcluirCarteirinha);
    item(root, QStringLiteral("Receber"), TAction::ReceberCarteirinha);
    item(root, QStringLiteral("Entregue"), TAction::CarteirinhaEntregue);
    item(root, QStringLiteral("Não Entregue"), TAction::CarteirinhaNaoEntregue);
    item(root, QStringLiteral("Imprimir Cobrança"), TAction::ImprimirCobrancaCarteirinha);
    item(root, QStringLiteral("Emitir ingresso"), TAction::EmitirIngressoCarteirinha);

    // Double clicks: the people's kinship, the screening's and card's change, the instalment's receipt.
    grdDependentes->OnDblClick = [this](TObject*) {
        // An empty list is ignored here, and RunAction then applies the rule of the menu item, so
        // a double click cannot do what the menu has disabled.
        if (qryDependentes->Active() && !qryDependentes->IsEmpty()) RunAction(TAction::AlterarParentesco);
    };
    grdTriagem->OnDblClick = [this](TObject*) {
        if (qryTriagem->Active() && !qryTriagem->IsEmpty()) RunAction(TAction::AlterarTriagem);
    };
    grdCarteirinha->OnDblClick = [this](TObject*) {
        if (qryCarteirinha->Active() && !qryCarteirinha->IsEmpty()) RunAction(TAction::AlterarCarteirinha);
    };
    grdParcelas->OnDblClick = [this](TObject*) { RunAction(TAction::ReceberParcela); };
}

// Searches the map by its value. Actions that exist only as buttons, such as PesquisarTriagem,
// have no item and give nullptr, which callers must expect.
TMenuItem* TcadContratoClubeF::MenuItem(TAction action) const
{
    for (const auto& [i, a] : MenuActions)
        if (a == action) return i;
    return nullptr;
}

// ---- State ---------------------------------------------------------------------------------

rtl::TDateTime TcadContratoClubeF::Today() const { return Clock ? Clock() : rtl::Now(); }

// An unknown field name gives the default Currency and no error, so a misspelt name looks like a
// price that was not filled in.
rtl::Currency TcadContratoClubeF::PriceValue(const QString& field) const
{
    const auto it = PriceEdits.find(field);
    return it == PriceEdits.end() ? rtl::Currency() : rtl::Currency(it->second->Mirav_Value());
}

// The one table that ties a cover to the column of the user's right. Showing, closing and clicking
// all go through it, so a new covered panel needs a line here. It reads the panel pointers at each
// call and is valid once the pages are built.
std::vector<TcadContratoClubeF::TCover> TcadContratoClubeF::Covers() const
{
    return {{capaContratos, QStringLiteral("USUARIOS_CONTRATO_VER")},
            {capaFinanceiro, QStringLiteral("USUARIOS_CONTRATO_FINANCEIRO")},
            {capaTriagem, QStringLiteral("USUARIOS_TRIAGEM_VER")},
            {capaCarteirinha, QStringLiteral("USUARIOS_CARTEIRINHA_VER")}};
}

// Takes a picture of the lists for the menu rules. The charge texts are empty when their list is
// closed or has no row, which the rules receive as it stands.
R::TMenuState TcadContratoClubeF::MenuState() const
{
    R::TMenuState s;
    // CurrentHolder is -1 while no holder is chosen, so a positive code is what counts as one.
    s.HasHolder = CurrentHolder > 0;
    s.MembersOpen = qryDependentes->Active();
    s.MembersHaveRows = s.MembersOpen && !qryDependentes->IsEmpty();
    s.View = View;
    s.Kinship = Text(qryDependentes, "DEPENDENTESCLUB_PARENTESTO");
    s.MemberCharge = Text(qryDependentes, "BO_RECEBIDA");
    s.ContractsOpen = qryContratos->Active();
    s.ContractsHaveRows = s.ContractsOpen && !qryContratos->IsEmpty();
    // An open query with rows always has a current one, so a contract counts as selected as soon
    // as the list is not empty.
    s.ContractSelected = s.ContractsHaveRows;
    s.ScreeningCharge = Text(qryTriagem, "BO_RECEBIDA");
    s.CardCharge = Text(qryCarteirinha, "BO_RECEBIDA");
    return s;
}

// A menu item needs two things: a registered handler and the consent of R::ItemRuleAllows for the
// present state. The buttons need the handler alone. The state is read once, so all items are
// judged on the same picture.
void TcadContratoClubeF::UpdateMenus()
{
    const R::TMenuState s = MenuState();
    for (const auto& [i, action] : MenuActions) i->SetEnabled(A::Registered(action) && R::ItemRuleAllows(action, s));
    for (const auto& [b, action] :
         std::initializer_list<std::pair<TButton*, TAction>>{{btnRelCarteirinhas, TAction::RelCarteirinhas},
                                                             {btnRelTriagem, TAction::RelTriagem},
                                                             {btnRelBloqueados, TAction::RelBloqueados},
                                                             {btnRelClientes, TAction::RelClientes},
                                                             {btnReceberUsuario, TAction::ReceberPorUsuario},
                                                             {btnReceberCliente, TAction::ReceberPorCliente},
                                                             {btnPesquisar, TAction::PesquisarTriagem}})
        b->SetEnabled(A::Registered(action));
}

// The single way from a click to a handler. The menus are refreshed first, so the check below sees
// the present state and not that of the last popup. An action without a menu item skips the rule,
// and one without a handler does nothing.
void TcadContratoClubeF::RunAction(TAction action)
{
    UpdateMenus();
    if (TMenuItem* i = MenuItem(action); i && !i->Enabled()) return;
    // A copy: the action may register or unregister others.
    const std::function<void()> handler = A::Handler(action);
    // Nothing is caught here: an exception thrown by a handler leaves through RunAction.
    if (handler) handler();
}

// Runs a step and turns its exception into a line in the error file and a false result, so that
// one failing list does not stop the screen. The user sees no message. The number tells the call
// sites apart in the file: 25 is the opening of the contracts, 35 that of the instalments.
// Exceptions of other types pass through.
bool TcadContratoClubeF::Guarded(int site, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const rtl::Exception& e) {
        // The real clock is used and not Today(), so the entries keep the true time even when
        // Clock is set.
        R::WriteErrorFile(site, e.Message(), rtl::Now());
    } catch (const std::exception& e) {
        R::WriteErrorFile(site, QString::fromUtf8(e.what()), rtl::Now());
    }
    return false;
}

// Speaks up on failure alone, with the action's cause under the given text, and passes the outcome
// on so that the caller can stop or go ahead in one expression.
bool TcadContratoClubeF::ReportAction(const R::TActionResult& result, const QString& what)
{
    if (!result.Ok) MessageDlg(what + QLatin1Char('\n') + result.Cause, mtError, {mbOK});
    return result.Ok;
}

// ---- Opening and closing -------------------------------------------------------------------

void TcadContratoClubeF::LoadPrices()
{
    // PriceFolder comes before the working folder. The slash is added when the folder lacks one:
    // "/club" gives "/club/valorcontrato.ini". With no folder at all the name stays relative to
    // the current directory.
    QString folder = PriceFolder;
    if (folder.isEmpty() && dadosF) folder = dadosF->WorkingFolder();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    R::TClubProfiles profiles;
    if (db_ && dadosF) profiles = R::ReadClubProfiles(*db_, dadosF->CompanyCode);
    R::TPriceTable current;
    // The values now in the boxes are collected before the file is read and handed to
    // LoadPriceTable together with the profile.
    for (const auto& [name, edit] : PriceEdits) current[name] = rtl::Currency(edit->Mirav_Value());
    const R::TPriceTable table = R::LoadPriceTable(folder + QStringLiteral("valorcontrato.ini"), profiles.A, current);
    for (const auto& [name, value] : table)
        if (TFlatEdit* e = PriceEdits[name]) e->SetMirav_Value(value.ToDouble());
    // Profile B hides the whole price area, but the boxes keep their values, so PriceValue,
    // FeeValue and TabPrices go on answering.
    pcPrecos->SetVisible(!profiles.B);
}

// Runs at every showing and starts afresh: prices read again, no holder, members closed and the
// covers set from the rights of the user logged in at that moment.
void TcadContratoClubeF::FormShow(TObject*)
{
    LoadPrices();
    CurrentHolder = -1;
    qryDependentes->Close();
    TDataSet* user = dadosF ? dadosF->qryUsuarios : nullptr;
    // A cover goes away only for a right stored as "S". No user, no column or a null all leave the
    // cover in place.
    for (const TCover& c : Covers())
        c.Cover->SetVisible(Text(user, c.Right.toLatin1().constData()) != QLatin1String("S"));
    // A cover shares its parent with the grid it hides, so it has to be raised above it to hide
    // the rows and receive the click.
    for (const TCover& c : Covers()) c.Cover->BringToFront();
    const bool mayReceive = Text(user, "RECEBER") == QLatin1String("S");
    // Each button has its own colour record in the form, filled by PaintFlatButtonState before the
    // colour is taken from it; the two must not share one.
    for (auto [b, colors] :
         {std::pair{btnReceberUsuario, &ReceberUsuarioColors}, std::pair{btnReceberCliente, &ReceberClienteColors}}) {
        FuncoesU::PaintFlatButtonState(*colors, false, mayReceive);
        b->SetColor(colors->Color);
    }
    // The supervisor is asked before receiving: the receive items carry a coin.
    const QIcon coin = mayReceive ? QIcon() : QIcon(QPixmap::fromImage(CoinPicture()));
    // The items are found by their caption, which must be exactly "Receber": those of the members,
    // instalments, screenings and cards. Changing that caption in BuildMenus would lose the coin.
    // An empty icon removes the one left from an earlier user.
    for (const auto& [i, action] : MenuActions)
        if (i->Caption() == QLatin1String("Receber")) i->Action()->setIcon(coin);
    UpdateMenus();
}

// Puts the covers back, so a panel opened with the supervisor's password does not stay open after
// the console is closed.
void TcadContratoClubeF::FormClose(TObject*, TCloseAction&)
{
    for (const TCover& c : Covers()) c.Cover->SetVisible(true);
}

// The instalments are closed by name, because closing the contracts does not close them.
void TcadContratoClubeF::CloseLists()
{
    for (TQuery* q : {qryTriagem, qryContratos, qryParcelas, qryDependentes, qryCarteirinha}) q->Close();
}

// ---- Holder search -------------------------------------------------------------------------

void TcadContratoClubeF::ShowHolderData(const QString& taxId, const QString& birthDate)
{
    // The number must come as bare digits, since its length alone decides the format: 11 is shown
    // as a CPF, 14 as a CNPJ, and any other length leaves the box blank.
    const QString digits = taxId.trimmed();
    edtCPF->SetText(digits.size() == 11   ? FuncoesU::FormatCpf(digits)
                    : digits.size() == 14 ? FuncoesU::FormatCnpj(digits)
                                          : QString());
    edtDtNasc->SetText(birthDate);
    rtl::TDateTime birth = 0;
    // The date is shown as it came, but the age appears only if the text passes both the check and
    // the conversion; birth is not read otherwise.
    edtIdade->SetText(FuncoesU::IsDateTimeText(birthDate) && rtl::TryStrToDateTime(birthDate, birth)
                          ? QString::number(FuncoesU::AgeInYears(birth, Today()))
                          : QString());
}

// Any change typed in the name box opens the modal search with that text, and the rest of the
// method loads the person chosen there. The order is: fix CurrentHolder, settle the warning, fill
// the boxes, then open the lists, which read CurrentHolder for their parameter.
void TcadContratoClubeF::edtTitularChange(TObject*)
{
    // Set while the code itself writes the name. Without it the SetText further down would come
    // back here and open the search again.
    if (searching_) return;
    // Emptying the box means no holder: the lists close and the search window is not opened.
    if (edtTitular->Text().isEmpty()) {
        CurrentHolder = -1;
        CloseLists();
        UpdateMenus();
        return;
    }
    TcadBuscaClienteF lookup(this, db_);
    lookup.suiEdit1->SetText(edtTitular->Text());
    lookup.ShowModal();
    CurrentHolder = lookup.CustomerCode;
    // A negative code means that nobody was chosen. It is brought to -1, the value used everywhere
    // here for no holder, and the lists of the previous holder are closed.
    if (CurrentHolder < 0) {
        CurrentHolder = -1;
        CloseLists();
        UpdateMenus();
        return;
    }
    bool warned = false;
    // Looks whether the chosen person already belongs to another holder. A failure is logged and
    // treated as no warning, so the holder is still loaded.
    Guarded(4, [&] {
        TQuery q(db_);
        q.SQL.SetText(R::MembershipSql());
        q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(CurrentHolder);
        q.Open();
        // Leaves the lambda only, with warned still false, so the code below clears an old
        // warning. The same goes for the return two lines further on.
        if (q.IsEmpty()) return;
        const int holder = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
        // A row that names the person as holder of the membership is their own, and no warning is
        // due.
        if (holder == CurrentHolder) return;
        lblAviso->SetEnabled(true);
        lblAviso->SetCaption(QStringLiteral("ATENÇÃO: CLIENTE JÁ INFORMADO COMO ") +
                             q.FieldByName(QStringLiteral("DEPENDENTESCLUB_PARENTESTO"))->AsString() +
                             QStringLiteral(" DE "));
        lblTitularLink->SetCaption(q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString());
        // The link goes two pixels after the warning, so the warning's caption must be set first:
        // its width is known only then.
        lblTitularLink->SetLeft(lblAviso->Left() + lblAviso->Width() + 2);
        lblTitularLink->SetVisible(true);
        // Kept for lblTitularLinkClick, which goes to this holder without asking the database
        // again.
        JumpHolder = holder;
        JumpTaxId = q.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString();
        TField* birth = q.FieldByName(QStringLiteral("DT_NASCIMENTO"));
        JumpBirthDate = birth->IsNull() ? QString() : rtl::DateToStr(birth->AsDateTime());
        warned = true;
    });
    // Takes away the warning of the person searched before.
    if (!warned) {
        lblTitularLink->SetVisible(false);
        lblAviso->SetCaption(QString());
        lblAviso->SetEnabled(false);
    }
    searching_ = true;
    edtTitular->SetText(lookup.CustomerName);
    searching_ = false;
    ShowHolderData(lookup.TaxId, lookup.BirthDate);
    // The cards are missing from this list because OpenCards closes them itself before anything
    // else.
    for (TQuery* q : {qryTriagem, qryContratos, qryParcelas, qryDependentes}) q->Close();
    OpenMembers(5);
    // Needed when the person has no members: the scroll event skips an empty list, while this call
    // closes the cards of the previous holder.
    OpenCards(6);
    UpdateMenus();
    SelectNext(edtTitular);
}

// Goes to the holder named in the warning with the data kept by edtTitularChange, without a second
// search.
void TcadContratoClubeF::lblTitularLinkClick(TObject*)
{
    lblTitularLink->SetVisible(false);
    lblAviso->SetCaption(QString());
    lblAviso->SetEnabled(false);
    searching_ = true;
    // The link is already hidden, but its caption remains and is the name wanted. searching_ keeps
    // this from opening the search window.
    edtTitular->SetText(lblTitularLink->Caption());
    searching_ = false;
    ShowHolderData(JumpTaxId, JumpBirthDate);
    // Must be set before the members open, since qryDependentesBeforeOpen takes the holder from
    // here.
    CurrentHolder = JumpHolder;
    CloseLists();
    qryDependentes->Open();
    OpenCards(6);
    if (qryContratos->Active()) qryContratos->First();
    UpdateMenus();
}

// ---- Lists ---------------------------------------------------------------------------------

void TcadContratoClubeF::qryDependentesBeforeOpen(TDataSet*)
{
    // The text is made again at each opening, so a change of view or of the check box takes effect
    // by closing and opening. The parameter belongs to the text and is therefore filled after it.
    qryDependentes->SQL.SetText(R::MembersSql(View, chkNaoImprimiu->Checked()));
    qryDependentes->ParamByName(QStringLiteral("pTitular")).SetAsInteger(CurrentHolder);
}

// Closing first is what makes the opening run with the present view and holder. If it fails, the
// list stays closed, the error goes to the file under the given number, and the menus are
// refreshed for that state.
void TcadContratoClubeF::OpenMembers(int site)
{
    qryDependentes->Close();
    Guarded(site, [this] { qryDependentes->Open(); });
    UpdateMenus();
}

void TcadContratoClubeF::qryDependentesAfterOpen(TDataSet* d)
{
    SetFormat(d, "DT_ACESSO", QStringLiteral("dd/mm/yy"));
    SetFormat(d, "DT_NASCIMENTO", QStringLiteral("dd/mm/yy"));
    // The contracts belong to the holder and not to the member, so they are loaded once per
    // opening of the members and stay as they are while the cursor moves among people.
    qryContratos->Close();
    if (Guarded(25, [this] {
            qryContratos->ParamByName(QStringLiteral("pTitular")).SetAsInteger(CurrentHolder);
            qryContratos->Open();
        }))
        qryContratos->First();
    // The scroll event leaves an empty list alone, so the screenings of the last member shown must
    // be closed here.
    if (d->IsEmpty()) qryTriagem->Close();
}

// Both lists below depend on the current person, so each move in the grid costs two queries. An
// empty list is left to qryDependentesAfterOpen.
void TcadContratoClubeF::qryDependentesAfterScroll(TDataSet* d)
{
    if (!d->IsEmpty()) {
        OpenScreening(16);
        OpenCards(17);
    }
    UpdateMenus();
}

// Fills the screening list in one of two ways: the result of the search while ScreeningSearch is
// active, or else the screenings of the current member. During a search, moving among members runs
// the same search again and does not narrow it to the person.
void TcadContratoClubeF::OpenScreening(int site)
{
    qryTriagem->Close();
    Guarded(site, [this] {
        if (ScreeningSearch.Active) {
            qryTriagem->SQL.SetText(R::ScreeningSearchSql(ScreeningSearch));
            qryTriagem->ParamByName(QStringLiteral("pExame")).SetAsDate(rtl::DateOf(ScreeningSearch.ExamDate));
            // Not every search text has this parameter, so it is looked up and filled only when
            // found.
            if (TParam* today = qryTriagem->Params().FindParam(QStringLiteral("pHoje")))
                today->SetAsDate(rtl::DateOf(Today()));
        } else {
            // Ends the step with the list closed, as no member is there to ask for. This is not an
            // error and writes nothing to the file.
            if (!qryDependentes->Active() || qryDependentes->IsEmpty()) return;
            qryTriagem->SQL.SetText(R::ScreeningSql());
            qryTriagem->ParamByName(QStringLiteral("pCliente"))
                .SetAsInteger(qryDependentes->FieldByName(QStringLiteral("COD_CLIENTE_DEP"))->AsInteger());
        }
        qryTriagem->Open();
    });
}

// The list is closed before the test, so that with no current member it ends up empty instead of
// showing the cards of someone else.
void TcadContratoClubeF::OpenCards(int site)
{
    qryCarteirinha->Close();
    if (!qryDependentes->Active() || qryDependentes->IsEmpty()) return;
    Guarded(site, [this] {
        qryCarteirinha->ParamByName(QStringLiteral("pCliente"))
            .SetAsInteger(qryDependentes->FieldByName(QStringLiteral("COD_CLIENTE_DEP"))->AsInteger());
        qryCarteirinha->Open();
    });
}

void TcadContratoClubeF::qryContratosAfterOpen(TDataSet* d)
{
    SetFormat(d, "CONTRATOCLUB_DATA", QStringLiteral("dd/mm/yyyy"));
    SetFormat(d, "CONTRATOCLUB_VENCIMENTO", QStringLiteral("dd/mm/yyyy"));
    SetFormat(d, "CONTRATOCLUB_PESSOAS", QStringLiteral("00"));
    SetFormat(d, "CONTRATOCLUB_VALOR", QStringLiteral("###,###,##0.00"));
    // qryContratosAfterScroll does nothing to the instalments when there are no contracts, so
    // those of the previous holder are closed here.
    if (d->IsEmpty()) qryParcelas->Close();
}

// Reloads the instalments for the contract under the cursor. If that fails they stay closed, so
// they are never those of another contract, and the menus are refreshed either way.
void TcadContratoClubeF::qryContratosAfterScroll(TDataSet* d)
{
    if (!d->IsEmpty()) {
        qryParcelas->Close();
        Guarded(35, [this] {
            qryParcelas->ParamByName(QStringLiteral("pContrato"))
                .SetAsInteger(qryContratos->FieldByName(QStringLiteral("CONTRATOCLUB_CODIGO"))->AsInteger());
            qryParcelas->Open();
        });
    }
    UpdateMenus();
}

// View is stored before the opening, because the SQL of the members is chosen from it. The numbers
// 45 and 46 tell in the error file whether the dependants or another view failed.
void TcadContratoClubeF::ViewClick(R::TView view)
{
    View = view;
    tsDependentes->SetCaption(R::ViewCaption(view));
    OpenMembers(view == R::TView::Dependentes ? 45 : 46);
}

// The check box is read when the query opens, so opening the same view again is enough to apply
// it.
void TcadContratoClubeF::chkNaoImprimiuClick(TObject*) { OpenMembers(View == R::TView::Dependentes ? 45 : 46); }

// ---- Screening search, panels, covers --------------------------------------------------------

void TcadContratoClubeF::btnPesquisarClick(TObject*) { RunAction(TAction::PesquisarTriagem); }

// With the search emptied, OpenScreening falls back to the current member, or leaves the list
// closed if there is none.
void TcadContratoClubeF::btnCancelarPesquisaClick(TObject*)
{
    ScreeningSearch = {};
    OpenScreening(16);
}

// The caption is the state: ">>" means that the panel is showing and will be hidden. Changing the
// starting caption in BuildMembersPage would turn the button round.
void TcadContratoClubeF::btnPainelDireitoClick(TObject*)
{
    const bool hide = btnPainelDireito->Caption() == QLatin1String(">>");
    pnlDireita->SetVisible(!hide);
    btnPainelDireito->SetCaption(hide ? QStringLiteral("<<") : QStringLiteral(">>"));
}

// Works like the button above with the arrows reversed: "<<" stands here while the card panel is
// showing.
void TcadContratoClubeF::btnPainelCarteirinhaClick(TObject*)
{
    const bool hide = btnPainelCarteirinha->Caption() == QLatin1String("<<");
    pnlCarteirinha->SetVisible(!hide);
    btnPainelCarteirinha->SetCaption(hide ? QStringLiteral(">>") : QStringLiteral("<<"));
}

void TcadContratoClubeF::CoverClick(TPanel* cover)
{
    // The comparison stands first, so the password is asked for the clicked cover alone. Once
    // given, the panel stays open until the console is closed or shown again.
    for (const TCover& c : Covers())
        if (c.Cover == cover && AutorizaAcesso(c.Right)) cover->SetVisible(false);
}

namespace {

// The boxes keep Enter and Escape for themselves while they are open.
struct TKeepEnter {
    // The old value is read here, before the constructor's body sets the flag. This lets the boxes
    // nest: SupervisorPassword, called from AutorizaAcesso, finds true and puts true back, and the
    // outer object then restores the value from before both.
    bool before = dadosF ? dadosF->KeepEnterKey : false;
    TKeepEnter()
    {
        if (dadosF) dadosF->KeepEnterKey = true;
    }
    ~TKeepEnter()
    {
        if (dadosF) dadosF->KeepEnterKey = before;
    }
    // A copy would restore the flag a second time, at the wrong moment.
    TKeepEnter(const TKeepEnter&) = delete;
    TKeepEnter& operator=(const TKeepEnter&) = delete;
};

} // namespace

// Three gates in order: the user's own right, which asks nothing, then the question, then the
// supervisor's password. A "No" ends it without opening the password box.
bool TcadContratoClubeF::AutorizaAcesso(const QString& column)
{
    TDataSet* user = dadosF ? dadosF->qryUsuarios : nullptr;
    if (Text(user, column.toLatin1().constData()) == QLatin1String("S")) return true;
    TKeepEnter keep;
    if (MessageDlg(QStringLiteral("Acesso Bloqueado!\nAutorizar com senha administradora?"), mtConfirmation,
                   {mbYes, mbNo}, QStringLiteral("Atenção"),
                   {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
        return false;
    return SupervisorPassword(65);
}

// Grants access only if the check ran and answered Granted. Cancelling and a failed check both
// refuse without the message about a wrong password; the failure goes to the error file under the
// given number.
bool TcadContratoClubeF::SupervisorPassword(int site)
{
    TKeepEnter keep;
    TInputDialog input;
    input.Caption = QStringLiteral("Atenção");
    input.Prompt = QStringLiteral("Senha master");
    input.PasswordChar = QLatin1Char('*');
    input.UpperCase = true; // as every box of the console
    input.ButtonCaptions = {{mbOK, QStringLiteral("&Confirmar")}, {mbCancel, QStringLiteral("&Cancelar")}};
    if (!input.Execute()) return false;
    QString typed = input.Value;
    // QString shares its text between copies, so the dialog's copy is dropped first. With typed as
    // the last owner, the fill below writes over that text itself and not over a fresh copy.
    input.Value.clear();
    // Starts as Wrong, so a check that breaks off cannot leave a granted answer behind.
    R::TPasswordCheck check = R::TPasswordCheck::Wrong;
    const bool looked = Guarded(site, [&] { check = R::CheckSupervisorPassword(typed); });
    typed.fill(QLatin1Char(' '));
    // Closed whatever the outcome, so the password row does not stay open after the check.
    if (dadosF) dadosF->qrySenhaMaster->Close();
    if (!looked) return false;
    if (check != R::TPasswordCheck::Granted) {
        MessageDlg(QStringLiteral("SENHA INVÁLIDA!"), mtError, {mbOK}, QStringLiteral("Atenção"),
                   {{mbOK, QStringLiteral("&OK")}});
        return false;
    }
    return true;
}

// The value goes in as the suggestion and comes back changed only on confirmation. An empty text
// that is confirmed also returns true, so callers that need one must test it.
bool TcadContratoClubeF::AskUpper(const QString& caption, const QString& prompt, QString& value)
{
    TKeepEnter keep;
    TInputDialog input;
    input.Caption = caption;
    input.Prompt = prompt;
    input.Value = value;
    input.UpperCase = true;
    if (!input.Execute()) return false;
    value = input.Value;
    return true;
}

// Users without the right get the keypad, where it can be authorised. The answer is read from
// Refused after the window closes.
bool TcadContratoClubeF::MayReceive()
{
    TDataSet* user = dadosF ? dadosF->qryUsuarios : nullptr;
    if (Text(user, "RECEBER") == QLatin1String("S")) return true;
    TSenhaTecladoF keypad(this);
    keypad.Permission = QStringLiteral("RECEBER");
    keypad.RequestText = QStringLiteral("CONTAS A RECEBER");
    keypad.ShowModal();
    return !keypad.Refused;
}

// ---- Drawing -------------------------------------------------------------------------------

void TcadContratoClubeF::DrawMembers(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    TCanvas* canvas = grdDependentes->Canvas();
    // A selected row keeps the grid's own highlight. For the others the look comes from the
    // query's current record, which relies on the grid having placed the query on the row being
    // painted.
    if (canvas && qryDependentes->Active() && !qryDependentes->IsEmpty() && !(state & gdSelected)) {
        R::TMemberLook row;
        row.ChargeReceived = Text(qryDependentes, "BO_RECEBIDA");
        row.Blocked = Text(qryDependentes, "CLI_BLOQUEADO");
        row.BirthDate = DateOf(qryDependentes, "DT_NASCIMENTO");
        row.ContractsHaveRows = qryContratos->Active() && !qryContratos->IsEmpty();
        // The date is that of the current contract, the same for all the members painted, because
        // the contracts belong to the holder. ContractsHaveRows tells the rules whether this date
        // or the 0 means anything.
        if (row.ContractsHaveRows) row.ContractDate = DateOf(qryContratos, "CONTRATOCLUB_DATA").value_or(0);
        ApplyLook(canvas, R::MemberLook(row, Today()));
    }
    grdDependentes->DefaultDrawColumnCell(rect, dataCol, column, state);
}

void TcadContratoClubeF::DrawCards(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    TCanvas* canvas = grdCarteirinha->Canvas();
    if (canvas && qryCarteirinha->Active() && !qryCarteirinha->IsEmpty()) {
        ApplyLook(canvas, R::CardLook({DateOf(qryCarteirinha, "CARTEIRINHA_VALIDADE"),
                                       Text(qryCarteirinha, "BO_RECEBIDA"), QString()},
                                      Today()));
        // Applied after the card's look, so the focused cell stays recognisable whatever the state
        // of the card.
        if (state & gdFocused) ApplyLook(canvas, {clBlack, clWhite, false});
    }
    grdCarteirinha->DefaultDrawColumnCell(rect, dataCol, column, state);
    // The tick is drawn after the default drawing, which would otherwise paint over it. It goes to
    // the left of the first column: a cell starting at x = 100 has it at 87. Only the stored text
    // "SIM" brings it.
    if (canvas && column && column->FieldName() == QLatin1String("CARTEIRINHA_INICIO") &&
        Text(qryCarteirinha, "CARTEIRINHA_RETIRADA") == QLatin1String("SIM"))
        ImageList1->Draw(canvas, rect.left() - 13, rect.top() - 1, 0);
}

void TcadContratoClubeF::DrawScreening(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    TCanvas* canvas = grdTriagem->Canvas();
    if (canvas && qryTriagem->Active() && !qryTriagem->IsEmpty()) {
        ApplyLook(canvas, R::ScreeningLook({DateOf(qryTriagem, "TRIAGEM_VALIDADE"), Text(qryTriagem, "BO_RECEBIDA"),
                                            Text(qryTriagem, "TRIAGEM_APROVADO")},
                                           Today()));
        // Focus comes before selection, and both come before the colours of the screening itself,
        // because the later call replaces the earlier one.
        if (state & gdFocused) ApplyLook(canvas, {clBlack, clWhite, false});
        else if (state & gdSelected) ApplyLook(canvas, {clNavy, clWhite, false});
    }
    grdTriagem->DefaultDrawColumnCell(rect, dataCol, column, state);
}

void TcadContratoClubeF::DrawContracts(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    TCanvas* canvas = grdContratos->Canvas();
    // The due date and the checked mark decide the look; the mark is stored as "1", and any other
    // value or a null counts as not checked.
    if (canvas && qryContratos->Active() && !qryContratos->IsEmpty() && !(state & gdSelected))
        ApplyLook(canvas, R::ContractLook(DateOf(qryContratos, "CONTRATOCLUB_VENCIMENTO"),
                                          Text(qryContratos, "CONTRATOCLUB_CONFERIDO") == QLatin1String("1"), Today()));
    grdContratos->DefaultDrawColumnCell(rect, dataCol, column, state);
}

void TcadContratoClubeF::DrawInstalments(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    TCanvas* canvas = grdParcelas->Canvas();
    // The colours depend on the due date and on whether the charge was received. The selected row
    // is left to the grid.
    if (canvas && qryParcelas->Active() && !qryParcelas->IsEmpty() && !(state & gdSelected))
        ApplyLook(canvas,
                  R::InstalmentLook(DateOf(qryParcelas, "DT_VENCIMENTO"), Text(qryParcelas, "BO_RECEBIDA"), Today()));
    grdParcelas->DefaultDrawColumnCell(rect, dataCol, column, state);
}

// ---- What the club's dialogs take ----------------------------------------------------------

TcadContratoClubeF::TCurrentRows TcadContratoClubeF::CurrentRows()
{
    TCurrentRows r;
    // A closed list, an empty one, a missing field and a null all give 0, so the dialogs can take
    // 0 as no row.
    auto integer = [](TDataSet* q, const char* field) {
        if (!q->Active() || q->IsEmpty()) return 0;
        TField* f = q->FindField(QLatin1String(field));
        return f && !f->IsNull() ? f->AsInteger() : 0;
    };
    // Adds one birth date and one name for the row the query is on. Both lists grow together, so
    // the same index means the same person, and an unknown birth still takes its place as nullopt.
    auto person = [&] {
        TField* birth = qryDependentes->FindField(QStringLiteral("DT_NASCIMENTO"));
        r.CountedBirths.push_back(birth && !birth->IsNull() ? std::optional<rtl::TDateTime>(birth->AsDateTime())
                                                            : std::nullopt);
        r.CountedNames << qryDependentes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
    };
    // The keys are read before the walks below, which move the cursors of the screenings and the
    // members. Read later, they could belong to another row.
    r.Member = integer(qryDependentes, "COD_CLIENTE_DEP");
    r.MemberRow = integer(qryDependentes, "DEPENDENTESCLUB_CODIGO");
    r.ExamKey = integer(qryTriagem, "TRIAGEM_CODIGO");
    r.CardKey = integer(qryCarteirinha, "CARTEIRINHA_CODIGO");
    r.ContractKey = integer(qryContratos, "CONTRATOCLUB_CODIGO");
    if (qryContratos->Active() && !qryContratos->IsEmpty())
        if (TField* due = qryContratos->FindField(QStringLiteral("CONTRATOCLUB_VENCIMENTO")); due && !due->IsNull())
            r.ContractDue = rtl::DateOf(due->AsDateTime());
    if (qryTriagem->Active() && !qryTriagem->IsEmpty()) {
        const int current = qryTriagem->RecNo();
        // The grid counts rows from 0 and RecNo from 1, so the selected row 4 is record 5. The
        // cursor is put back afterwards.
        for (int index : grdTriagem->SelectedRows()) {
            qryTriagem->SetRecNo(index + 1);
            r.SelectedExams << integer(qryTriagem, "TRIAGEM_CODIGO");
        }
        qryTriagem->SetRecNo(current);
        // The current screening is always part of the selection, added at the end if it was not
        // marked.
        if (!r.SelectedExams.contains(r.ExamKey)) r.SelectedExams << r.ExamKey;
    }
    if (!qryDependentes->Active() || qryDependentes->IsEmpty()) return r;
    r.MemberName = qryDependentes->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
    const std::vector<int> selected = grdDependentes->SelectedRows();
    // With none or one marked, the person under the cursor is the one counted; the marks matter
    // from two on.
    if (selected.size() < 2) {
        person();
        return r;
    }
    const int current = qryDependentes->RecNo();
    // Keeps the controls from following the cursor while the marked rows are visited. They are
    // released after the cursor is back, so that the user does not see the walk.
    qryDependentes->DisableControls();
    for (int index : selected) {
        qryDependentes->SetRecNo(index + 1);
        person();
    }
    qryDependentes->SetRecNo(current);
    qryDependentes->EnableControls();
    return r;
}

// Marks the rows from 0 to RecordCount - 1 and adds to the marks already there; a closed list is
// left alone.
void TcadContratoClubeF::SelectAllMembers()
{
    if (!qryDependentes->Active()) return;
    const int count = qryDependentes->RecordCount();
    for (int i = 0; i < count; ++i) grdDependentes->SelectRow(i, true);
}

// Takes the first row as the newest, so it depends on the order that R::ContractsSql gives.
void TcadContratoClubeF::SelectNewestContract()
{
    if (qryContratos->Active() && !qryContratos->IsEmpty()) qryContratos->First();
}

// Finds the box by the exact caption in the price table. A caption changed there without changing
// the callers gives the default Currency and no error.
rtl::Currency TcadContratoClubeF::FeeValue(const QString& caption) const
{
    for (const R::TPriceField& f : R::PriceFields())
        if (f.Caption == caption) return PriceValue(f.Field);
    return {};
}

// The prices of a tab by number of people, at the index one below it: the price for 3 people is
// prices[2]. Fields with People 0 or above 5 are left out, and numbers without a field keep the
// default value.
std::array<rtl::Currency, 5> TcadContratoClubeF::TabPrices(const QString& tab) const
{
    std::array<rtl::Currency, 5> prices{};
    for (const R::TPriceField& f : R::PriceFields())
        if (f.Tab == tab && f.People >= 1 && f.People <= 5) prices[size_t(f.People - 1)] = PriceValue(f.Field);
    return prices;
}

// ---- The main window ----------------------------------------------------------------------

namespace cadContratoClubeScreens {

// Has to be called once before the main window asks for the screen by this name. Each console
// becomes the new cadContratoClubeF, while the older ones stay with the main window that owns
// them.
void RegisterScreens()
{
    // A new console at each press, shown without waiting and kept while the program runs.
    PrincipalScreens::Register(QStringLiteral("TcadContratoClubeF"), [](TprincipalF& main) {
        auto* console = new TcadContratoClubeF(&main);
        console->SetWindowState(wsMaximized);
        console->Show();
    });
}

} // namespace cadContratoClubeScreens
