/*
 * Holds small modal dialogs that change receivable instalments, plus a read-only list of monthly
 * customers. The constructors build their controls in code, load starting values where they have
 * them, and end with DoCreate. The collection type, due date and group dialogs write through the
 * rules units themselves, while the value and description dialogs only hand the typed content back
 * in a field. Callers read Salvo or Confirmado after ShowModal, since these become true only on
 * the path that completes.
 */
#include "finance/receivables/cadReceberDialogosU.h"

#include "core/DadosU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cadSetoresU.h"
#include "finance/payables/AlteraPagarRules.h"
#include "finance/receivables/cadTpCobrancaU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

namespace {

TLabel* DialogLabel(QWidget* parent, const QString& caption, int l, int t, int w = 110)
{
    auto* x = new TLabel(parent);
    x->SetCaption(caption);
    x->SetBounds(l, t, w, 18);
    return x;
}
TEdit* DialogEdit(QWidget* parent, const QString& name, int l, int t, int w)
{
    auto* e = new TEdit(parent);
    e->SetName(name);
    e->SetBounds(l, t, w, 24);
    return e;
}
TButton* DialogButton(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w = 100)
{
    auto* b = new TButton(parent);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(l, t, w, 30);
    return b;
}
// Zero stands for no date in the due date dialog and shows as an empty box; ReadDate turns the
// empty box back into 0.
QString ShortDate(rtl::TDateTime d) { return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), d); }
// An empty box is no date; anything else must be one.
rtl::TDateTime ReadDate(const QString& text, const QString& caption)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    rtl::TDateTime d = 0;
    // The caption goes into the message because several date boxes share this reader and the user
    // has to know which one failed.
    if (!rtl::TryStrToDate(t, d))
        throw rtl::EConvertError(QStringLiteral("'%1' não é uma data válida (%2).").arg(t, caption));
    // Drops a time of day typed along with the date.
    return rtl::Int(d);
}

} // namespace

// ---- Collection type ----------------------------------------------------------------------------

TcadTipoCobrancaF::TcadTipoCobrancaF(QWidget* owner, TDatabase* db, const QList<int>& recCodigos,
                                     std::optional<int> tipo, rtl::TDateTime dtCobranca)
    : TForm(owner), db_(db ? db : dadosF->Dados), codigos_(recCodigos)
{
    setObjectName(QStringLiteral("cadTipoCobrancaF"));
    SetCaption(QStringLiteral("Tipo de Cobrança"));
    SetClientSize(360, 150);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    DialogLabel(this, QStringLiteral("Tipo de Cobrança"), 10, 8, 200);
    cbxTipo = new TComboBox(this);
    cbxTipo->SetName(QStringLiteral("cbxTipo"));
    cbxTipo->SetStyle(csDropDownList);
    cbxTipo->SetBounds(10, 28, 250, 24);
    btnNovo = DialogButton(this, QStringLiteral("btnNovo"), QStringLiteral("NOVO"), 266, 25, 84);
    lblDtCobranca = DialogLabel(this, QStringLiteral("Dt.Cobrança"), 10, 60);
    edtDtCobranca = DialogEdit(this, QStringLiteral("edtDtCobranca"), 10, 80, 170);
    // A row without a collection date starts at the present moment, seconds included.
    edtDtCobranca->SetText(
        rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dtCobranca != 0 ? dtCobranca : rtl::Now()));
    btnSalvar = DialogButton(this, QStringLiteral("btnSalvar"), QStringLiteral("SALVAR"), 250, 112);
    CarregaTipos(tipo);
    btnNovo->OnClick = [this](TObject*) {
        // The choice is kept as a code and not as a list position, because a type added in the
        // registration window can shift the alphabetical order.
        const std::optional<int> keep = TipoEscolhido();
        TcadTpCobrancaF reg(this, db_);
        reg.ShowModal();
        CarregaTipos(keep);
    };
    btnSalvar->OnClick = [this](TObject*) { Salvar(); };
    cbxTipo->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_DELETE) {
            key = 0;
            cbxTipo->SetItemIndex(0); // no type
        } else if (key == VK_ESCAPE) {
            key = 0;
            btnNovo->SetFocus();
        }
    };
    // Contrato is still false while the constructor runs, as the caller can set it only
    // afterwards. The date controls are therefore shown or hidden here, when the dialog opens.
    OnShow = [this](TObject*) {
        lblDtCobranca->SetVisible(!Contrato);
        edtDtCobranca->SetVisible(!Contrato);
        cbxTipo->SetFocus();
    };
    DoCreate();
}

// Fills the combo box and tipos_ side by side. The blank entry at position 0 has no code, so entry
// n belongs to tipos_[n - 1]. A keep code that is no longer in the table leaves the blank entry
// selected.
void TcadTipoCobrancaF::CarregaTipos(std::optional<int> keep)
{
    cbxTipo->Items().Clear();
    tipos_.clear();
    cbxTipo->Items().Add(QString());
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral(
        "SELECT TPCOBRANCA_CODIGO, TPCOBRANCA_DESCRICAO FROM CAD_TPCOBRANCA ORDER BY TPCOBRANCA_DESCRICAO"));
    q.Open();
    int index = 0;
    for (; !q.Eof(); q.Next()) {
        tipos_ << q.Fields(0)->AsInteger();
        cbxTipo->Items().Add(q.Fields(1)->AsString());
        // The size just after the append is the entry's position: a match on the second row read
        // gives 2, since the blank entry holds 0.
        if (keep && *keep == tipos_.last()) index = int(tipos_.size());
    }
    cbxTipo->SetItemIndex(index);
}

// Both no selection (-1) and the blank entry (0) give nullopt; entry 3 gives tipos_[2].
std::optional<int> TcadTipoCobrancaF::TipoEscolhido() const
{
    const int i = cbxTipo->ItemIndex();
    if (i <= 0 || i > tipos_.size()) return std::nullopt;
    return tipos_.at(i - 1);
}

void TcadTipoCobrancaF::Salvar()
{
    // The date is read before any row is written: a bad one writes nothing.
    rtl::TDateTime quando = 0;
    // In contract mode the hidden date box isn't read: quando stays 0, and the false passed last
    // to SetTipoCobranca goes with it.
    if (!Contrato) quando = rtl::StrToDateTime(edtDtCobranca->Text().trimmed());
    ReceberDialogosRules::SetTipoCobranca(*db_, codigos_, TipoEscolhido(), quando, !Contrato);
    Salvo = true;
    SetModalResult(mrOk);
}

// ---- Due date -----------------------------------------------------------------------------------

TalteraVencimentoF::TalteraVencimentoF(QWidget* owner, TDatabase* db, int recCodigo, bool cacambas)
    : TForm(owner), db_(db ? db : dadosF->Dados), recCodigo_(recCodigo)
{
    // Has to come first, as it creates the boxes that the query fills. A code without a row leaves
    // them empty.
    Build(cacambas);
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral(
        "SELECT PARCELA, DT_VENCIMENTO, DT_PROGRAMACAO, VL_JUROS FROM RECEBER WHERE REC_CODIGO = :pRec"));
    q.ParamByName(QStringLiteral("pRec")).SetAsInteger(recCodigo);
    q.Open();
    if (!q.IsEmpty()) {
        auto date = [&](const char* n) {
            TField* f = q.FieldByName(QLatin1String(n));
            return f->IsNull() ? rtl::TDateTime(0) : rtl::Int(f->AsDateTime()); // no time of day
        };
        edtParcela->SetText(q.FieldByName(QStringLiteral("PARCELA"))->AsString());
        edtVencimento->SetText(ShortDate(date("DT_VENCIMENTO")));
        edtProgramacao->SetText(ShortDate(date("DT_PROGRAMACAO")));
        // A null interest stays blank, which tells it apart from a stored 0.00.
        TField* juros = q.FieldByName(QStringLiteral("VL_JUROS"));
        edtJuros->SetText(juros->IsNull() ? QString()
                                          : rtl::FormatCurr(QStringLiteral("0.00"), rtl::Currency(juros->AsFloat())));
    }
    DoCreate();
}

TalteraVencimentoF::TalteraVencimentoF(QWidget* owner, TDatabase* db, const PagarDesfazerRules::TLinha& parcela)
    : TForm(owner), db_(db ? db : dadosF->Dados), pagar_(parcela)
{
    // OK() branches on this flag. The row as the console listed it is kept in pagar_, because
    // AlteraVencimento is given that copy and not a fresh read.
    PayablesMode = true;
    Build(false);
    for (TControl* c : std::initializer_list<TControl*>{edtProgramacao, cbProgramacao, edtJuros, cbJuros, cbParcela})
        c->SetEnabled(false);
    edtParcela->SetReadOnly(true);
    TQuery q(db_);
    q.SQL.SetText(
        QStringLiteral("SELECT NR_PARCELA, DT_VENCIMENTO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = :pChave"));
    q.ParamByName(QStringLiteral("pChave")).SetAsInteger(parcela.Chave);
    q.Open();
    if (!q.IsEmpty()) {
        TField* venc = q.FieldByName(QStringLiteral("DT_VENCIMENTO"));
        edtParcela->SetText(q.FieldByName(QStringLiteral("NR_PARCELA"))->AsString());
        edtVencimento->SetText(ShortDate(venc->IsNull() ? rtl::TDateTime(0) : rtl::Int(venc->AsDateTime())));
    }
    DoCreate();
}

// Shared by both constructors. It creates the four lines and their key handlers; cacambas changes
// only the caption of the due date line, which OK() reuses in its error messages.
void TalteraVencimentoF::Build(bool cacambas)
{
    setObjectName(QStringLiteral("alteraVencimentoF"));
    SetCaption(QStringLiteral("Alterar Vencimento"));
    SetClientSize(320, 230);
    SetPosition(poScreenCenter);
    // Creates one line of label, box and mark, and stores the two controls in the members passed
    // by reference. The mark's name comes from the box's: "edtParcela" loses its first three
    // letters and becomes "cbParcela".
    auto row = [this](const QString& caption, const QString& name, int top, TEdit*& box, TCheckBox*& mark) {
        TLabel* l = DialogLabel(this, caption, 10, top + 3);
        box = DialogEdit(this, name, 120, top, 100);
        mark = new TCheckBox(this);
        mark->SetName(QStringLiteral("cb") + name.mid(3));
        mark->SetCaption(QStringLiteral("Alterado"));
        mark->SetBounds(228, top + 1, 86, 22);
        // The handler outlives this call, so it captures copies of the pointers and not the
        // reference parameters.
        TEdit* b = box;
        TCheckBox* m = mark;
        box->OnKeyPress = [this, b, m](TObject*, QChar& c) {
            // Typing a digit or Backspace ticks the mark. The SetText calls that load the row are
            // no key presses, so a freshly opened dialog has no ticks.
            if (c.isDigit() || c == QChar(VK_BACK)) Marca(b, m);
        };
        return l;
    };
    row(QStringLiteral("Parcela"), QStringLiteral("edtParcela"), 10, edtParcela, cbParcela);
    lblVencimento = row(cacambas ? QStringLiteral("Dt.Retirada") : QStringLiteral("Vencimento"),
                        QStringLiteral("edtVencimento"), 44, edtVencimento, cbVencimento);
    row(QStringLiteral("Dt.Programação"), QStringLiteral("edtProgramacao"), 78, edtProgramacao, cbProgramacao);
    row(QStringLiteral("Vlr.Juros"), QStringLiteral("edtJuros"), 112, edtJuros, cbJuros);
    // Delete in a date box, or Backspace in an empty one, clears the date.
    for (const auto& [box, mark] : {std::pair{edtVencimento, cbVencimento}, std::pair{edtProgramacao, cbProgramacao}}) {
        TEdit* b = box;
        TCheckBox* m = mark;
        // The box is emptied by code, without a digit being typed, so the mark has to be set here
        // as well. Clearing key keeps the box from handling Delete a second time. Spaces alone
        // count as empty because the text is trimmed first.
        box->OnKeyDown = [this, b, m](TObject*, Word& key, TShiftState) {
            if (key == VK_DELETE || (key == VK_BACK && b->Text().trimmed().isEmpty())) {
                key = 0;
                b->SetText(QString());
                Marca(b, m);
            }
        };
    }
    // Here key isn't cleared: Delete still edits the text in the usual way, and the mark is set
    // beside it.
    edtParcela->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_DELETE) Marca(edtParcela, cbParcela);
    };
    edtJuros->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_DELETE) Marca(edtJuros, cbJuros);
    };
    btnOK = DialogButton(this, QStringLiteral("btnOK"), QStringLiteral("&OK"), 210, 186);
    btnOK->OnClick = [this](TObject*) { OK(); };
}

void TalteraVencimentoF::Marca(TEdit*, TCheckBox* mark) { mark->SetChecked(true); }

// Saves and closes. In either mode the boxes are read before the rules unit is called, so an
// unreadable date throws with nothing written and no modal result set. Novo and Confirmado are
// filled only after the write has come back.
void TalteraVencimentoF::OK()
{
    if (PayablesMode) {
        const rtl::TDateTime venc = ReadDate(edtVencimento->Text(), lblVencimento->Caption());
        // An empty box reads as 0, which payables mode refuses; receivables mode sends it on as no
        // date.
        if (venc <= 0) throw rtl::EConvertError(QStringLiteral("Informe a data de vencimento."));
        PagarDesfazerRules::TOperador op;
        // The authorising user is taken only when its code is above 0, otherwise the logged user
        // fills both places: user 7 with authorising code 0 gives 7 and 7. Without dadosF, op
        // keeps its defaults.
        if (dadosF)
            op = {dadosF->UserCode, dadosF->AuthorisingUserCode > 0 ? dadosF->AuthorisingUserCode : dadosF->UserCode,
                  rtl::Now()};
        try {
            AlteraPagarRules::AlteraVencimento(*db_, pagar_, venc, op, dadosF ? dadosF->UserLogin : QString());
        } catch (const rtl::EConvertError&) {
            throw;
        } catch (const rtl::Exception& e) {
            // Another station changed the row: nothing was written, the console searches again.
            MessageDlg(e.Message(), mtInformation, {mbOK});
            SetModalResult(mrCancel);
            return;
        }
        Novo.Vencimento = venc;
        MessageDlg(AlteraPagarRules::kVencimentoAlterado, mtInformation, {mbOK});
        Confirmado = true;
        SetModalResult(mrOk);
        return;
    }
    ReceberDialogosRules::TVencimento v;
    v.Vencimento = ReadDate(edtVencimento->Text(), lblVencimento->Caption());
    v.Programacao = ReadDate(edtProgramacao->Text(), QStringLiteral("Dt.Programação"));
    // The date travels with its mark, so that a date the user touched can be told from one that
    // was only loaded.
    v.VencimentoAlterado = cbVencimento->Checked();
    // Without its mark the number isn't parsed at all and v.Parcela keeps its default, so a stored
    // text that is no integer doesn't block a change of date.
    if (cbParcela->Checked()) {
        bool ok = false;
        const int p = edtParcela->Text().trimmed().toInt(&ok);
        if (!ok)
            throw rtl::EConvertError(QStringLiteral("'%1' não é um número de parcela válido.").arg(edtParcela->Text()));
        v.Parcela = p;
    }
    // Interest is sent only when marked. An emptied box then counts as 0, unlike an unreadable
    // instalment number, which throws.
    if (cbJuros->Checked()) v.VlJuros = rtl::StrToCurrDef(edtJuros->Text().trimmed(), rtl::Currency()).ToDouble();
    ReceberDialogosRules::ChangeDueDate(*db_, recCodigo_, v, dadosF ? dadosF->UserCode : 0);
    Novo = v;
    MessageDlg(QStringLiteral("Vencimento alterado com sucesso!"), mtInformation, {mbOK});
    Confirmado = true;
    SetModalResult(mrOk);
}

// ---- Value and description ------------------------------------------------------------------------

TcadAlterarVlrReceberF::TcadAlterarVlrReceberF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadAlterarVlrReceberF"));
    SetCaption(QStringLiteral("Alterar"));
    SetClientSize(260, 110);
    SetPosition(poScreenCenter);
    DialogLabel(this, QStringLiteral("Valor"), 10, 8);
    edtValor = DialogEdit(this, QStringLiteral("edtValor"), 10, 28, 140);
    edtValor->SetText(QStringLiteral("0,00"));
    btnSalvar = DialogButton(this, QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), 150, 70);
    // StrToCurr throws on text that is no amount. It comes first so that Confirmado then stays
    // false and the dialog gets no result.
    btnSalvar->OnClick = [this](TObject*) {
        Valor = rtl::StrToCurr(edtValor->Text().trimmed());
        Confirmado = true;
        SetModalResult(mrOk);
    };
    DoCreate();
}

// Nothing is written to the database from here: the text goes back in Descricao as typed, spaces
// included, and the box takes at most 60 typed characters.
TcadAlteraDescricaoF::TcadAlteraDescricaoF(QWidget* owner, const QString& descricao) : TForm(owner)
{
    setObjectName(QStringLiteral("cadAlteraDescricaoF"));
    SetCaption(QStringLiteral("Alterar"));
    SetClientSize(420, 110);
    SetPosition(poScreenCenter);
    DialogLabel(this, QStringLiteral("Descrição"), 10, 8);
    edtDescricao = DialogEdit(this, QStringLiteral("edtDescricao"), 10, 28, 400);
    edtDescricao->SetMaxLength(60);
    edtDescricao->SetText(descricao);
    btnSalvar = DialogButton(this, QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), 310, 70);
    btnSalvar->OnClick = [this](TObject*) {
        Descricao = edtDescricao->Text();
        Confirmado = true;
        SetModalResult(mrOk);
    };
    DoCreate();
}

// ---- Group --------------------------------------------------------------------------------------

TcadAlteraGrupoReceberF::TcadAlteraGrupoReceberF(QWidget* owner, TDatabase* db, const QList<int>& recCodigos,
                                                 const QString& grupo)
    : TForm(owner), db_(db ? db : dadosF->Dados), codigos_(recCodigos)
{
    setObjectName(QStringLiteral("cadAlteraGrupoReceberF"));
    SetCaption(QStringLiteral("Alteração de Grupo"));
    SetClientSize(380, 110);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    DialogLabel(this, QStringLiteral("Grupo"), 10, 8);
    edtGrupo = DialogEdit(this, QStringLiteral("edtGrupo"), 10, 28, 270);
    edtGrupo->SetText(grupo);
    btnNovo = DialogButton(this, QStringLiteral("btnNovo"), QStringLiteral("Novo"), 288, 25, 82);
    btnOK = DialogButton(this, QStringLiteral("btnOK"), QStringLiteral("F4 - OK"), 270, 70);
    // The starting group is that of the first selected row, with 0 for a null column. Pressing OK
    // without a lookup therefore passes this group for the whole of codigos_. An empty selection
    // keeps -1.
    if (!recCodigos.isEmpty())
        GrupoCodigo = db_->QueryValue(QStringLiteral("SELECT COALESCE(COD_SETOR, 0) FROM RECEBER WHERE REC_CODIGO = ?"),
                                      {recCodigos.first()})
                          .toInt();
    // Meant for typing only: Busca writes to the box itself while searching_ is set, and the
    // Focused() test leaves out changes made while the user is in another control.
    edtGrupo->OnChange = [this](TObject*) {
        if (!searching_ && edtGrupo->Focused()) Busca(edtGrupo->Text());
    };
    btnNovo->OnClick = [this](TObject*) {
        TcadSetoresF reg(this, db_);
        reg.ShowModal();
    };
    btnOK->OnClick = [this](TObject*) { OK(); };
    // F4 alone confirms; with Alt held it is left alone so that it can close the window.
    OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        if (key == VK_F4 && !shift.Contains(ssAlt)) {
            key = 0;
            OK();
        }
    };
    DoCreate();
}

// Opens the modal lookup with the text typed so far and takes over its choice. searching_ stays
// set until after the last SetText, since that call changes the box again and would otherwise open
// a second lookup.
void TcadAlteraGrupoReceberF::Busca(const QString& typed)
{
    searching_ = true;
    TcadBuscaGrupoF lookup(this, db_);
    lookup.FlatEdit8->SetText(typed);
    lookup.ShowModal();
    GrupoCodigo = lookup.GroupCode; // -1 after a cancelled lookup
    // The text is blanked when no group was chosen, so that the box doesn't name a group OK()
    // won't write.
    edtGrupo->SetText(lookup.GroupCode >= 0 ? lookup.GroupName : QString());
    searching_ = false;
}

// Code 0 counts as a group to write; only a negative code becomes nullopt.
void TcadAlteraGrupoReceberF::OK()
{
    // A cancelled lookup leaves the rows in their group.
    ReceberDialogosRules::SetGrupo(*db_, codigos_, GrupoCodigo >= 0 ? std::optional<int>(GrupoCodigo) : std::nullopt);
    // The dialog ends with mrOk in both cases, so Salvo is what tells the caller whether a group
    // was passed on.
    Salvo = GrupoCodigo >= 0;
    SetModalResult(mrOk);
}

// ---- Monthly payers -------------------------------------------------------------------------------

TcadMensalistasF::TcadMensalistasF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadMensalistasF"));
    SetCaption(QStringLiteral("Mensalistas"));
    SetClientSize(760, 420);
    SetPosition(poScreenCenter);
    grdMensalistas = new TStringGrid(this);
    grdMensalistas->SetName(QStringLiteral("grdMensalistas"));
    grdMensalistas->SetBounds(8, 8, 744, 404);
    grdMensalistas->SetColCount(6);
    grdMensalistas->SetFixedRows(1);
    // Loaded on show and not in the constructor, so showing the form again reads the tables again.
    OnShow = [this](TObject*) { Carrega(); };
    DoCreate();
}

void TcadMensalistasF::Carrega()
{
    const QStringList heads{QStringLiteral("Razão Social"), QStringLiteral("Fantasia"),  QStringLiteral("Vlr.Mensal"),
                            QStringLiteral("Max.Trocas"),   QStringLiteral("Dia Venc."), QStringLiteral("Últ.Parcela")};
    TQuery q(db_);
    // Takes customers with an agreed value above 0. The subquery finds the latest due date among
    // their instalments marked 'S'; a customer without one is still listed, with a null ULTIMA
    // that becomes an empty cell.
    q.SQL.SetText(QStringLiteral("SELECT c.NOME_RAZAO, c.FANTASIA, c.CLI_VLCOMBINADO, c.CLI_MAXTROCA, c.CLI_DIAVENC, "
                                 "(SELECT MAX(r.DT_VENCIMENTO) FROM RECEBER r WHERE r.COD_CLIENTE = c.COD_CLIENTE "
                                 "AND r.MENSALISTA = 'S') AS ULTIMA FROM CLIENTES c WHERE c.CLI_VLCOMBINADO > 0 "
                                 "ORDER BY c.NOME_RAZAO"));
    q.Open();
    QList<QStringList> rows;
    for (; !q.Eof(); q.Next()) {
        TField* ultima = q.FieldByName(QStringLiteral("ULTIMA"));
        // The cells follow the order of heads, and the loops below use heads.size() as the column
        // limit. A new column needs a title, a cell here and a higher SetColCount.
        rows << QStringList{q.Fields(0)->AsString(),
                            q.Fields(1)->AsString(),
                            rtl::FormatCurr(QStringLiteral("###,###,##0.00"), rtl::Currency(q.Fields(2)->AsFloat())),
                            q.Fields(3)->AsString(),
                            q.Fields(4)->AsString(),
                            ultima->IsNull() ? QString() : rtl::DateToStr(ultima->AsDateTime())};
    }
    // One title row plus one per customer, but at least 2, which leaves a blank row under the
    // titles when no customer qualifies.
    grdMensalistas->SetRowCount(std::max(2, int(rows.size()) + 1));
    for (int c = 0; c < heads.size(); ++c) grdMensalistas->SetCells(c, 0, heads[c]);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < heads.size(); ++c) grdMensalistas->SetCells(c, r + 1, rows[r][c]);
}
