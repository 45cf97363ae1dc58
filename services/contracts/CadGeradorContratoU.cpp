/*
 * Keeps contract templates: a name, a document path and a set of field names, edited above a
 * searchable grid. Operacao tells the two modes apart, 3 for a new template and 2 for the one
 * chosen in the grid, whose id is in ContratoAtual. Moving in the grid loads a row through
 * EscolheModelo, and saving or deleting writes through ContratoRules and reopens the list. Two
 * flags keep code-made changes from looking like the user's: carregando_ while the field boxes are
 * filled, escolhendo_ while the query is moved or reopened.
 */
#include "services/contracts/CadGeradorContratoU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/contracts/cadContratoListaU.h"

#include <QFileInfo>

namespace C = ContratoRules;

// Points at the open form without owning it; null when none is open.
TCadGeradorContratoF* CadGeradorContratoF = nullptr;

TCadGeradorContratoF::TCadGeradorContratoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("CadGeradorContratoF"));
    SetCaption(QStringLiteral("Gerador de Contrato"));
    SetClientSize(900, 640);
    SetPosition(poScreenCenter);
    // Lets the form see the function keys and Escape before the focused control does.
    SetKeyPreview(true);
    auto flat = [this](QWidget* parent, const char* name, int x, int y, int w, bool upper = true) {
        auto* e = new TFlatEdit(parent);
        e->SetName(QLatin1String(name));
        e->SetBounds(x, y, w, 24);
        if (upper) e->SetCharCase(ecUpperCase);
        return e;
    };
    auto* topo = vcl::Make<TPanel>(this, QStringLiteral("Panel1"), {0, 0, 900, 120});
    topo->SetCaption(QString());
    auto* titulo = vcl::MakeLabel(topo, QStringLiteral("Adicionar novo modelo de contrato"), {10, 6, 400, 20});
    titulo->Font().SetStyle(fsBold);
    vcl::MakeLabel(topo, QStringLiteral("Nome do Contrato*:"), {10, 34, 140, 16});
    FlatEdit1 = flat(topo, "FlatEdit1", 150, 30, 500);
    vcl::MakeLabel(topo, QStringLiteral("Caminho arquivo*:"), {10, 72, 140, 16});
    FlatEdit2 = flat(topo, "FlatEdit2", 150, 68, 600, false);
    FlatButton7 = vcl::Make<TButton>(topo, QStringLiteral("FlatButton7"), QStringLiteral("..."), {754, 68, 30, 24});
    vcl::MakeLabel(topo, QStringLiteral("Selecione um arquivo do Word"), {150, 94, 300, 16});
    Label8 = vcl::MakeLabel(topo, QString(), {560, 50, 224, 16});
    Label8->SetName(QStringLiteral("Label8"));
    Label8->SetAlignment(taRightJustify);

    auto* meio = vcl::Make<TPanel>(this, QStringLiteral("Panel2"), {0, 120, 900, 200});
    meio->SetCaption(QString());
    vcl::MakeLabel(meio, QStringLiteral("Campos Específicos"), {10, 6, 200, 16})->Font().SetStyle(fsBold);
    vcl::MakeLabel(meio, QStringLiteral("Nome do Campo ex: (VALOR MENSALIDADE)  (TEMPO CONTRATO)"), {220, 6, 500, 16});
    static const char* const nomes[] = {"FlatEdit4",  "FlatEdit5",  "FlatEdit6",  "FlatEdit9",  "FlatEdit10",
                                        "FlatEdit11", "FlatEdit14", "FlatEdit15", "FlatEdit16", "FlatEdit19",
                                        "FlatEdit20", "FlatEdit21", "FlatEdit24", "FlatEdit25", "FlatEdit26"};
    // Three boxes to a row, 295 units apart, rows 32 apart: i = 4 lands at x 305, y 62. The list
    // above has 15 names, so kSlots must not exceed that.
    for (int i = 0; i < C::kSlots; ++i) {
        TFlatEdit* e = flat(meio, nomes[i], 10 + (i % 3) * 295, 30 + (i / 3) * 32, 285);
        Campos[size_t(i)] = e;
        e->OnChange = [this, e](TObject*) {
            // SetText fires OnChange again; the flag stops the handler from answering its own
            // change and from rewriting names loaded from a row.
            if (carregando_) return;
            // The caret is taken before the text is replaced and set again afterwards, so that
            // typing can go on inside the box.
            int caret = e->SelStart();
            const QString wrapped = C::WrapFieldName(e->Text(), caret);
            if (wrapped == e->Text()) return;
            carregando_ = true;
            e->SetText(wrapped);
            e->SetSelStart(caret);
            carregando_ = false;
        };
        e->OnExit = [this, e](TObject*) {
            const QString t = C::FieldNameOnExit(e->Text());
            if (t == e->Text()) return;
            carregando_ = true;
            e->SetText(t);
            carregando_ = false;
        };
    }

    vcl::MakeLabel(this, QStringLiteral("Busca:"), {10, 330, 60, 16});
    FlatEdit3 = flat(this, "FlatEdit3", 70, 326, 400, false);
    qryContrato = new TQuery(db_);
    dsContrato = new TDataSource(qryContrato);
    DBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("DBGrid1"), {10, 356, 880, 230});
    DBGrid1->SetDataSource(dsContrato);
    DBGrid1->SetReadOnly(true);
    // Whole rows are selected and no cell editor opens; changes are made in the boxes above.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->AddColumn(QStringLiteral("CONTRATO_ID"), QStringLiteral("Código"), 70);
    DBGrid1->AddColumn(QStringLiteral("CONTRATO_NOME"), QStringLiteral("Contrato"), 320);
    DBGrid1->AddColumn(QStringLiteral("CONTRATO_ARQUIVO"), QStringLiteral("Arquivo"), 460);
    auto botao = [this](const char* name, const QString& caption, int x) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {x, 596, 170, 34});
    };
    FlatButton6 = botao("FlatButton6", QStringLiteral("F2 - Incluir"), 10);
    FlatButton9 = botao("FlatButton9", QStringLiteral("F3 - Cancelar"), 186);
    FlatButton2 = botao("FlatButton2", QStringLiteral("F4 - Salvar"), 362);
    FlatButton8 = botao("FlatButton8", QStringLiteral("F5 - Excluir"), 538);
    FlatButton3 = botao("FlatButton3", QStringLiteral("F6 - Preencher Contrato"), 714);
    Estado(false, true, true, false, false);

    OnShow = [this](TObject*) { FormShow(); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
    FlatButton9->OnClick = [this](TObject* s) { FlatButton9Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton8->OnClick = [this](TObject* s) { FlatButton8Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    FlatButton7->OnClick = [this](TObject* s) { FlatButton7Click(s); };
    FlatEdit3->OnChange = [this](TObject* s) { FlatEdit3Change(s); };
    FlatEdit2->OnExit = [this](TObject*) { VerificaArquivo(); };
    // A verdict on the file belongs to the path it was given for, so an edit wipes it until
    // VerificaArquivo runs again.
    FlatEdit2->OnChange = [this](TObject*) { Label8->SetCaption(QString()); };
    // Fires when the user moves in the grid, but also when code opens the query or locates a row;
    // escolhendo_ filters out the latter.
    qryContrato->AfterScroll = [this](TDataSet*) {
        if (!escolhendo_) EscolheModelo();
    };
    // A click on the row that is already current does not scroll. After F2 has set ContratoAtual
    // to -1, this is what lets the user choose that same row again.
    DBGrid1->OnCellClick = [this](TColumn*) {
        if (TemplateId() != ContratoAtual) EscolheModelo();
    };
    // Closing asks in either mode; the wording about unsaved changes goes with mode 2 and does not
    // depend on anything having been edited.
    OnCloseQuery = [this](TObject*, bool& canClose) {
        const QString pergunta = Operacao == 2 ? QStringLiteral("Tem certeza que deseja fechar sem salvar alterações?")
                                               : QStringLiteral("Tem certeza que deseja fechar?");
        canClose = MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Informação")) == mrYes;
    };
}

TCadGeradorContratoF::~TCadGeradorContratoF()
{
    if (CadGeradorContratoF == this) CadGeradorContratoF = nullptr;
    // Detached before closing, so that the query cannot call back into a form being destroyed.
    qryContrato->AfterScroll = nullptr;
    qryContrato->Close();
    delete dsContrato;
    delete qryContrato;
}

void TCadGeradorContratoF::Informa(const QString& text)
{
    MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("Informação"));
}

// The arguments follow the keys F2 to F6: new, cancel, save, delete, fill. FormKeyDown respects
// these states too, since it clicks a button only while it is enabled.
void TCadGeradorContratoF::Estado(bool f2, bool f3, bool f4, bool f5, bool f6)
{
    FlatButton6->SetEnabled(f2);
    FlatButton9->SetEnabled(f3);
    FlatButton2->SetEnabled(f4);
    FlatButton8->SetEnabled(f5);
    FlatButton3->SetEnabled(f6);
}

// Gives the id of the grid's current row, or 0 when there is none. That may differ from
// ContratoAtual, which is -1 while a new template is being entered.
int TCadGeradorContratoF::TemplateId() const
{
    if (!qryContrato->Active() || qryContrato->IsEmpty()) return 0;
    return qryContrato->FieldByName(QStringLiteral("CONTRATO_ID"))->AsInteger();
}

QString TCadGeradorContratoF::TemplateFile() const
{
    if (!qryContrato->Active() || qryContrato->IsEmpty()) return QString();
    return qryContrato->FieldByName(QStringLiteral("CONTRATO_ARQUIVO"))->AsString();
}

C::TSlots TCadGeradorContratoF::TemplateFields() const
{
    C::TSlots f;
    if (!qryContrato->Active() || qryContrato->IsEmpty()) return f;
    // The column number is one-based and padded to two digits: n = 0 reads CONTRATO_CAMPO01, n =
    // 14 reads CONTRATO_CAMPO15.
    for (int n = 0; n < C::kSlots; ++n)
        f[size_t(n)] = qryContrato->FieldByName(QStringLiteral("CONTRATO_CAMPO%1").arg(n + 1, 2, 10, QLatin1Char('0')))
                           ->AsString();
    return f;
}

// Runs the search again with the text in FlatEdit3. TemplateSql fills params along with the
// statement, and they are bound by position. With escolhe false the boxes above keep what they
// hold, although the grid's current row may have changed.
void TCadGeradorContratoF::AbreModelos(bool escolhe)
{
    QVariantList params;
    escolhendo_ = true;
    qryContrato->Close();
    qryContrato->SQL.SetText(C::TemplateSql(FlatEdit3->Text(), params));
    for (int i = 0; i < params.size(); ++i) qryContrato->Params()[i].SetValue(params[i]);
    qryContrato->Open();
    escolhendo_ = false;
    if (escolhe) EscolheModelo();
}

void TCadGeradorContratoF::FormShow()
{
    CadGeradorContratoF = this;
    // The list opens without choosing a row, because the form starts on a new template.
    AbreModelos(false);
    Label8->SetCaption(QString());
    FlatButton6Click(nullptr);
}

// Starts a new template. It also serves as the common way back to an empty form, called on show,
// after an insert, a cancel or a delete, and when the grid has no row to choose.
void TCadGeradorContratoF::FlatButton6Click(TObject*)
{
    Operacao = 3;
    // No row has this id, so the next click in the grid counts as a different choice.
    ContratoAtual = -1;
    Estado(false, true, true, false, false);
    carregando_ = true;
    FlatEdit1->SetText(QString());
    FlatEdit2->SetText(QString());
    for (TFlatEdit* e : Campos) e->SetText(QString());
    carregando_ = false;
    Label8->SetCaption(QString());
    if (FlatEdit1->CanFocus()) FlatEdit1->SetFocus();
}

// Loads the grid's current row into the boxes and switches to editing it. Unsaved text in the
// boxes is replaced without asking.
void TCadGeradorContratoF::EscolheModelo()
{
    Estado(FlatButton6->Enabled(), true, true, FlatButton8->Enabled(), FlatButton3->Enabled());
    const int id = TemplateId();
    // An empty list, such as a search without matches, gives 0 and falls back to a new template.
    if (id < 1) {
        FlatButton6Click(nullptr);
        return;
    }
    Estado(true, true, true, true, true);
    Operacao = 2;
    ContratoAtual = id;
    carregando_ = true;
    FlatEdit1->SetText(qryContrato->FieldByName(QStringLiteral("CONTRATO_NOME"))->AsString());
    FlatEdit2->SetText(TemplateFile());
    const C::TSlots f = TemplateFields();
    for (int n = 0; n < C::kSlots; ++n) Campos[size_t(n)]->SetText(f[size_t(n)]);
    carregando_ = false;
    // Comes after the path is set, since that change has just cleared the verdict.
    VerificaArquivo();
}

// Shows whether the path names an existing file. An empty path gets no verdict, and a folder
// counts as not found.
void TCadGeradorContratoF::VerificaArquivo()
{
    const QString path = FlatEdit2->Text().trimmed();
    if (path.isEmpty()) {
        Label8->SetCaption(QString());
        return;
    }
    const bool ok = QFileInfo(path).isFile();
    Label8->SetCaption(ok ? QStringLiteral("Arquivo válido") : QStringLiteral("Arquivo não encontrado"));
    Label8->Font().SetColor(ok ? clBlue : clRed);
}

void TCadGeradorContratoF::FlatButton7Click(TObject*)
{
    TOpenDialog dlg;
    dlg.Title = QStringLiteral("Selecione um arquivo do Word");
    dlg.Filter = QStringLiteral("Documentos do Word|*.Docx;*.Doc");
    // Cancelling the dialog keeps the path as it was.
    if (!dlg.Execute()) return;
    FlatEdit2->SetText(dlg.FileName);
    VerificaArquivo();
    if (Campos[0]->CanFocus()) Campos[0]->SetFocus();
}

// Inserts or updates according to Operacao, then reopens the list and puts the grid back on its
// earlier row. A failed check on a new template returns before anything is written and moves the
// focus to the box concerned.
void TCadGeradorContratoF::FlatButton2Click(TObject*)
{
    C::TTemplate t;
    t.Name = FlatEdit1->Text();
    t.File = FlatEdit2->Text();
    for (int n = 0; n < C::kSlots; ++n) t.Fields[size_t(n)] = Campos[size_t(n)]->Text();
    // Taken before the list is reopened, because reopening loses the position. It is both the id
    // to update and the row to return to.
    const int linha = TemplateId();
    const bool novo = Operacao == 3;
    if (novo) {
        if (t.Name.trimmed().isEmpty()) {
            Informa(QStringLiteral("Favor informar o nome do contrato!"));
            if (FlatEdit1->CanFocus()) FlatEdit1->SetFocus();
            return;
        }
        // The missing file is recognised by the caption itself, so this wording has to stay
        // identical to the one in VerificaArquivo.
        if (t.File.trimmed().isEmpty() || Label8->Caption() == QStringLiteral("Arquivo não encontrado")) {
            Informa(QStringLiteral("Favor informar um arquivo válido!"));
            if (FlatEdit2->CanFocus()) FlatEdit2->SetFocus();
            return;
        }
        C::InsertTemplate(*db_, t);
        Informa(QStringLiteral("Salvo com sucesso!"));
    } else {
        C::UpdateTemplate(*db_, linha, t);
        Informa(QStringLiteral("Alterado com sucesso!"));
    }
    // Back on the row that was current, without choosing it again.
    AbreModelos(false);
    if (linha > 0) {
        // Locate scrolls the query; without the flag, AfterScroll would load the row into the
        // boxes.
        escolhendo_ = true;
        qryContrato->Locate(QStringLiteral("CONTRATO_ID"), linha);
        escolhendo_ = false;
    }
    if (novo) FlatButton6Click(nullptr);
    // Has to come after FlatButton6Click, which sets the buttons for a new entry. Cancel and save
    // now stay off until F2 is used or a row is chosen.
    Estado(true, false, false, true, true);
    if (FlatEdit1->CanFocus()) FlatEdit1->SetFocus();
}

// Nothing is undone in the database, as the boxes are not written before F4; the edits are dropped
// by clearing the form.
void TCadGeradorContratoF::FlatButton9Click(TObject*)
{
    Informa(QStringLiteral("Alterações canceladas com sucesso!"));
    FlatButton6Click(nullptr);
}

void TCadGeradorContratoF::FlatButton8Click(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este contrato?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação")) != mrYes)
        return;
    // Deletes the grid's current row. The list is then reopened without choosing a neighbour, and
    // the form returns to a new template.
    C::DeleteTemplate(*db_, TemplateId());
    AbreModelos(false);
    Informa(QStringLiteral("Excluído com sucesso!"));
    FlatButton6Click(nullptr);
}

// Passes on the row as stored, not the boxes above, so edits have to be saved before they reach
// the contract.
void TCadGeradorContratoF::FlatButton3Click(TObject*)
{
    TcadContratoListaF lista(nullptr, db_);
    lista.ContratoId = TemplateId();
    lista.Modelo = TemplateFile();
    lista.Campos = TemplateFields();
    lista.ShowModal();
}

// Searches again at each change of the text and loads the row the new result stands on.
void TCadGeradorContratoF::FlatEdit3Change(TObject*) { AbreModelos(true); }

void TCadGeradorContratoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* b = nullptr;
    switch (Key) {
    case VK_F2: b = FlatButton6; break;
    case VK_F3: b = FlatButton9; break;
    case VK_F4:
        // Alt+F4 leaves b null, and the method returns with Key untouched, so the system's own
        // close still works.
        if (!Shift.Contains(ssAlt)) b = FlatButton2;
        break;
    case VK_F5: b = FlatButton8; break;
    case VK_F6: b = FlatButton3; break;
    case VK_ESCAPE:
        Key = 0;
        // Goes through OnCloseQuery, so Escape asks for confirmation as well.
        Close();
        return;
    default: return;
    }
    if (!b) return;
    // The key is used up even when its button is disabled, so it does not go on to the focused
    // control.
    Key = 0;
    if (b->Enabled()) b->Click();
}

namespace CadGeradorContratoU {

// Ties the form's class name to a function that opens it. The form lives on the stack for as long
// as ShowModal runs, so the global pointer is cleared before it goes out of scope.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TCadGeradorContratoF"), [](TprincipalF&) {
        TCadGeradorContratoF form(nullptr);
        CadGeradorContratoF = &form;
        form.ShowModal();
        CadGeradorContratoF = nullptr;
    });
}

} // namespace CadGeradorContratoU
