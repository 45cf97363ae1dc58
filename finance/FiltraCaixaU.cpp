/*
 * Builds the dialog's controls in code and turns the visible ones into a TRelCaixaOptions, which
 * suiButton7Click passes with the console and the database to a TrelCaixaF that lives only for
 * that click. The two hidden lists act as a gate: AtualizaLista fills the first from SETORES,
 * suiButton4Click moves its names to the second, and confirming goes on only when the second holds
 * something. The lists are reloaded after the report, so the next click starts from the same
 * state.
 */
#include "finance/FiltraCaixaU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

using RelCaixaRules::TModo;

// The console is held by reference and must outlive the dialog. Without a `db` the global data
// module must already exist, as its connection is read here.
TFiltraCaixaF::TFiltraCaixaF(QWidget* owner, const TCaixaConsoleContext& console, TDatabase* db)
    : TForm(owner), console_(console), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("FiltraCaixaF"));
    SetCaption(QStringLiteral("Filtro"));
    SetClientSize(330, 210);
    SetPosition(poScreenCenter);

    suiRadioGroup1 = new TRadioGroup(this);
    suiRadioGroup1->SetName(QStringLiteral("suiRadioGroup1"));
    suiRadioGroup1->SetCaption(QStringLiteral(" Totalizar por"));
    // The order counts: Options() casts the item index straight to TModo, so "Por &Grupo", at
    // index 2, becomes TModo(2).
    for (const char* c : {"&Nenhum", "Por &Dia", "Por &Grupo", "Por &Cliente"})
        suiRadioGroup1->Items().Add(QString::fromUtf8(c));
    suiRadioGroup1->SetItemIndex(0);
    suiRadioGroup1->SetBounds(10, 10, 150, 120);
    auto check = [this](const QString& name, const QString& caption, int top, bool on) {
        auto* c = new TCheckBox(this);
        c->SetName(name);
        c->SetCaption(caption);
        c->SetBounds(170, top, 150, 20);
        c->SetChecked(on);
        return c;
    };
    suiCheckBox4 = check(QStringLiteral("suiCheckBox4"), QStringLiteral("&Mostrar Tipo de Mov."), 20, true);
    suiCheckBox2 = check(QStringLiteral("suiCheckBox2"), QStringLiteral("&Somar Banco/Aprazo"), 46, false);
    suiCheckBox1 = check(QStringLiteral("suiCheckBox1"), QStringLiteral("&Agrupar"), 72, false);
    suiButton7 = new TButton(this);
    suiButton7->SetName(QStringLiteral("suiButton7"));
    suiButton7->SetCaption(QStringLiteral("&Confirmar"));
    suiButton7->SetBounds(170, 150, 150, 32);

    suiMaskEdit5 = new TMaskEdit(this);
    suiMaskEdit5->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    suiMaskEdit6 = new TMaskEdit(this);
    suiMaskEdit6->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    suiListBox1 = new TListBox(this);
    suiListBox2 = new TListBox(this);
    suiButton4 = new TButton(this);
    suiButton4->SetCaption(QStringLiteral("Incluir &Todos"));
    for (TControl* c :
         std::initializer_list<TControl*>{suiMaskEdit5, suiMaskEdit6, suiListBox1, suiListBox2, suiButton4})
        c->SetVisible(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton7->OnClick = [this](TObject* s) { suiButton7Click(s); };
    DoCreate();
}

TFiltraCaixaF::~TFiltraCaixaF() = default;

void TFiltraCaixaF::FormShow(TObject*)
{
    AtualizaLista();
    const CaixaConsoleRules::TFiltro& f = console_.CashFilter();
    suiMaskEdit5->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), f.De));
    suiMaskEdit6->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), f.Ate));
    // Only this option returns to its default at each show; the radio group and the other two
    // boxes keep their last choice while the same form object lives.
    suiCheckBox4->SetChecked(true);
    suiButton7->SetFocus();
}

void TFiltraCaixaF::AtualizaLista()
{
    suiListBox1->Items().Clear();
    suiListBox2->Items().Clear();
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT SETOR FROM SETORES WHERE COD_SETOR >= 0 ORDER BY SETOR"));
    q.Open();
    QString last;
    // ORDER BY puts equal names side by side, so comparing with the previous one drops duplicates:
    // A, A, B gives A, B. `first` lets a blank name through on the first row, where `last` is
    // still blank too.
    for (bool first = true; !q.Eof(); q.Next(), first = false) {
        const QString name = q.FieldByName(QStringLiteral("SETOR"))->AsString();
        if (!first && name == last) continue;
        suiListBox1->Items().Add(name);
        last = name;
    }
}

void TFiltraCaixaF::suiButton4Click(TObject*)
{
    while (suiListBox1->Items().Count() > 0) {
        suiListBox2->Items().Add(suiListBox1->Items()[0]);
        suiListBox1->Items().Delete(0);
    }
}

TRelCaixaOptions TFiltraCaixaF::Options() const
{
    TRelCaixaOptions o;
    // An index of -1, when nothing is selected, is read as 0, the first mode.
    o.Modo = TModo(std::clamp(suiRadioGroup1->ItemIndex(), 0, 3));
    o.MostrarTipo = suiCheckBox4->Checked();
    o.Somar = suiCheckBox2->Checked();
    o.Agrupar = suiCheckBox1->Checked();
    o.Login = dadosF ? dadosF->UserLogin : QString();
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM"))) o.Logo = f->AsString().trimmed();
    return o;
}

void TFiltraCaixaF::suiButton7Click(TObject*)
{
    suiButton7->SetEnabled(false);
    // The destructor enables the button again on each way out, the early return and an exception
    // included.
    struct TEnable {
        TButton* b;
        ~TEnable() { b->SetEnabled(true); }
    } enable{suiButton7};
    // Still empty after this move means that SETORES gave no row with COD_SETOR of 0 or more.
    if (suiListBox2->Items().Count() == 0) suiButton4Click(nullptr);
    if (suiListBox2->Items().Count() == 0) {
        ShowMessage(QStringLiteral("Favor escolher pelo menos 1 grupo!"));
        return;
    }
    TrelCaixaF report(*db_, console_, Options());
    if (ShowReport) ShowReport(report);
    else report.ShowPreview();
    AtualizaLista();
}
