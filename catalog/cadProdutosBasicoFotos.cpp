// The registration screen's barcodes, photo 1, NCM check and pickers, ANP code, nutrition
// caption and fiscal presets.

#include "catalog/WebCamU.h"
#include "catalog/cadBuscaANPU.h"
#include "catalog/cadBuscaNCMU.h"
#include "catalog/cadProdutosBasicoRules.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesBalanca.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadTelaCheiaU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>

namespace R = cadProdutosBasicoRules;

namespace {

// An event handler that runs the one already set, then another.
TNotifyEvent FotosChained(TNotifyEvent first, std::function<void()> then)
{
    // Both callables are moved into the closure, so the control that receives the result owns
    // them. An event without a handler passes an empty first, which is skipped; otherwise the
    // earlier handler finishes before the added step starts.
    return [first = std::move(first), then = std::move(then)](TObject* s) {
        if (first) first(s);
        then();
    };
}

} // namespace

// FotosChained reads the handler set at this moment and wraps it, so handlers that must survive
// have to be assigned before this runs. A later plain assignment to the same event would drop both
// halves, and a second call would chain each added step twice.
void TCadProdutosBasicoF::WireExtras()
{
    btnGerarBarras->OnClick = [this](TObject* s) { btnGerarBarrasClick(s); };
    btnGerarBalanca->OnClick = [this](TObject* s) { btnGerarBalancaClick(s); };
    btnArquivoImagem->OnClick = [this](TObject* s) { btnArquivoImagemClick(s); };
    btnCapturarImagem->OnClick = [this](TObject* s) { btnCapturarImagemClick(s); };
    btnExcluirImagem->OnClick = [this](TObject* s) { btnExcluirImagemClick(s); };
    btnAmpliar->OnClick = [this](TObject* s) { btnAmpliarClick(s); };
    // The buttons share one handler, which tells them apart by the sender's caption.
    for (TButton* b : {btnBebidas, btnIndust, btnAcabado, btnDemais, btnLimpar})
        b->OnClick = [this](TObject* s) { FiscalPresetClick(s); };

    // Remembers the text found on entry, so that edtNcmLookup can put it back when its picker
    // closes without a choice.
    edtNcm->OnEnter = FotosChained(edtNcm->OnEnter, [this] { ncmOnEnter_ = edtNcm->Text(); });
    edtNcm->OnExit = FotosChained(edtNcm->OnExit, [this] { NcmCheck(); });
    // Leaving a CFOP or CST edit repeats the NCM check too, not just leaving the NCM edit itself.
    for (int i = 0; i < 4; ++i) {
        edtCfop[i]->OnExit = FotosChained(edtCfop[i]->OnExit, [this] { NcmCheck(); });
        edtCst[i]->OnExit = FotosChained(edtCst[i]->OnExit, [this] { NcmCheck(); });
    }
    edtNcm->OnDblClick = [this](TObject*) { edtNcmLookup(); };
    // The earlier key filter is copied out before the event is replaced, because the new handler
    // still passes it every key but the space.
    auto digits = edtNcm->OnKeyPress;
    edtNcm->OnKeyPress = [this, digits](TObject* s, QChar& ch) {
        if (ch == QLatin1Char(' ')) {
            // A null character swallows the key, so the space that opens the picker does not end
            // up in the code.
            ch = QChar();
            edtNcmLookup();
            return;
        }
        if (digits) digits(s, ch);
    };
    edtAnpCodigo->OnChange = [this](TObject* s) { edtAnpCodigoChange(s); };
    edtNutricional->OnChange = FotosChained(edtNutricional->OnChange, [this] { edtNutricionalChange(nullptr); });
}

// ---- Barcodes ------------------------------------------------------------------------------

void TCadProdutosBasicoF::btnGerarBarrasClick(TObject*)
{
    if (!Editing()) return;
    // The code is read as a 64-bit number, the width that InternalBarcode is given here. The
    // results go straight into the row's fields, which is why the row must already be in edit.
    const qint64 code = tbProdutos->FieldByName(QStringLiteral("CODIGO"))->AsLargeInt();
    tbProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->SetAsString(R::InternalBarcode(code));
    tbProdutos->FieldByName(QStringLiteral("UNIDADE"))->SetAsString(QStringLiteral("UN"));
    edtNome->SetFocus();
}

void TCadProdutosBasicoF::btnGerarBalancaClick(TObject*)
{
    if (!Editing()) return;
    tbProdutos->FieldByName(QStringLiteral("COD_BARRAS"))
        ->SetAsString(R::NextWeighedBarcode(FuncoesU::FindFreeWeighedCode(*db_)));
    // A weighed product is sold by the kilo, so the unit changes together with the barcode.
    tbProdutos->FieldByName(QStringLiteral("UNIDADE"))->SetAsString(QStringLiteral("KG"));
    edtNome->SetFocus();
}

// ---- Photo 1 -------------------------------------------------------------------------------

bool TCadProdutosBasicoF::RequireSavedProduct(bool forViewer)
{
    // A new row shows the key it will probably get, but it is not saved yet: a photo stored under
    // it would belong to no product, or to another one.
    TField* key = tbProdutos->Active() && !Inserting() ? tbProdutos->FindField(QStringLiteral("COD_PRODUTO")) : nullptr;
    // The viewer accepts any key that is not blank, while storing and deleting need a positive
    // number. A key of 0 therefore passes for the viewer and is refused for the other photo
    // buttons. A closed table, a row being inserted or an absent column leaves key null and counts
    // as missing.
    const bool missing = !key || (forViewer ? key->AsString().trimmed().isEmpty() : key->AsInteger() < 1);
    if (missing) MessageDlg(QStringLiteral("Favor Escolher um Produto!"), mtWarning, {mbOK});
    return !missing;
}

// Writes the picture under the current product and PhotoSlot, replacing the one already there.
// Callers must have passed RequireSavedProduct and set PhotoSlot first, since neither is checked
// here.
void TCadProdutosBasicoF::StorePhotoSlot(const QByteArray& bitmap)
{
    const int key = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    // The query returns a constant 1 when the slot has a row; without one the value is invalid,
    // which selects the insert. Testing the row and not the picture means that a row whose foto is
    // null is updated instead of duplicated.
    const bool exists =
        db_->QueryValue(QStringLiteral("select first 1 1 from fotosproduto where cod_produto=? and seq_produto=?"),
                        {key, PhotoSlot})
            .isValid();
    // The parameters are positional and the two statements order them differently: the bitmap
    // comes first in the update and last in the insert.
    if (exists)
        db_->ExecSQL(QStringLiteral("update fotosproduto set foto=? where cod_produto=? and seq_produto=?"),
                     {bitmap, key, PhotoSlot});
    else
        db_->ExecSQL(QStringLiteral("insert into fotosproduto (cod_produto, seq_produto, foto) values (?, ?, ?)"),
                     {key, PhotoSlot, bitmap});
}

void TCadProdutosBasicoF::btnArquivoImagemClick(TObject*)
{
    if (!RequireSavedProduct(false)) return;
    PhotoSlot = 1;
    TOpenDialog dialog;
    dialog.Title = QStringLiteral("Abrir");
    dialog.Filter = QStringLiteral("All (*.jpg;*.jpeg)|*.jpg;*.jpeg");
    if (dialog.Execute()) {
        // A picture that cannot be read or stored leaves the photo as it was.
        try {
            QByteArray bitmap;
            if (R::PhotoBitmap(dialog.FileName, bitmap)) StorePhotoSlot(bitmap);
        } catch (const std::exception&) {
            // The photo stays as it was (above).
        }
        // The query is reopened so that the screen reads the stored photo again, including after a
        // failed attempt.
        qryFoto->Close();
        qryFoto->Open();
    }
    RefreshTemFoto();
}

void TCadProdutosBasicoF::btnCapturarImagemClick(TObject*)
{
    if (!RequireSavedProduct(false)) return;
    // The slot has to be set before the camera form opens, because WebCamPicture stores under
    // whatever PhotoSlot holds when a picture arrives.
    PhotoSlot = 1;
    {
        // The inner block destroys the camera form before the photo is read again.
        TWebCamF webcam(this);
        webcam.TargetForm = this;
        webcam.ShowModal();
    }
    qryFoto->Close();
    qryFoto->Open();
    RefreshTemFoto();
}

void TCadProdutosBasicoF::WebCamPicture(const QImage& picture)
{
    StorePhotoSlot(cadProdutosBasicoRules::BitmapBytes(picture));
}

void TCadProdutosBasicoF::btnExcluirImagemClick(TObject*)
{
    if (!RequireSavedProduct(false)) return;
    // Any answer but yes, including closing the dialog, leaves the photo alone.
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    db_->ExecSQL(QStringLiteral("delete from fotosproduto where cod_produto=? and seq_produto=1"),
                 {tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger()});
    qryFoto->Close();
    qryFoto->Open();
    RefreshTemFoto();
}

void TCadProdutosBasicoF::btnAmpliarClick(TObject*)
{
    if (!RequireSavedProduct(true)) return;
    // The flag is held for as long as the modal viewer is open and goes back to false afterwards,
    // whatever it was before. The global form pointer may be null, hence the test on both sides.
    if (dadosF) dadosF->KeepEnterKey = true;
    {
        TcadTelaCheiaF viewer(this);
        // The viewer is bound to this screen's own data source, so it shows the photo already
        // loaded by the query behind it without another lookup.
        viewer.DBImage1->SetDataSource(dsFoto);
        viewer.DBImage1->SetDataField(QStringLiteral("FOTO"));
        viewer.ShowModal();
    }
    if (dadosF) dadosF->KeepEnterKey = false;
}

// Brings TEM_FOTO in line with the photo table. It looks at every slot of the product, not just
// photo 1: deleting photo 1 while slot 2 still has a row leaves the value at SIM.
void TCadProdutosBasicoF::RefreshTemFoto()
{
    if (!tbProdutos->Active() || tbProdutos->IsEmpty()) return;
    const QVariant key = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->Value();
    const bool photo =
        db_->QueryValue(QStringLiteral("select first 1 1 from fotosproduto where cod_produto=?"), {key}).isValid();
    const QString value = photo ? QStringLiteral("SIM") : QStringLiteral("NÃO");
    // During an edit the value joins the user's pending changes and is saved or cancelled with
    // them; posting here would save a half-typed product. Outside an edit the method opens and
    // posts a short one of its own.
    if (Editing()) {
        tbProdutos->FieldByName(QStringLiteral("TEM_FOTO"))->SetAsString(value);
        return;
    }
    tbProdutos->Edit();
    tbProdutos->FieldByName(QStringLiteral("TEM_FOTO"))->SetAsString(value);
    tbProdutos->Post();
}

// ---- Fiscal codes --------------------------------------------------------------------------

void TCadProdutosBasicoF::FiscalPresetClick(TObject* Sender)
{
    auto* button = dynamic_cast<TButton*>(Sender);
    if (!button || !Editing()) return;
    // The preset's values are matched by position with the eight names in kFiscalPresetFields, so
    // both lists must keep the same order and the preset must hold at least eight entries.
    const QStringList values = R::FiscalPreset(button->Caption());
    for (int i = 0; i < 8; ++i) {
        TField* f = tbProdutos->FieldByName(QString::fromLatin1(R::kFiscalPresetFields[i]));
        // An empty preset value stores null, not an empty string.
        if (values.at(i).isEmpty()) f->Clear();
        else f->SetAsString(values.at(i));
    }
}

void TCadProdutosBasicoF::NcmCheck()
{
    if (!Editing()) return;
    // Commits the typed text to the row first, so that the value written below for an unknown code
    // is not overwritten by it later.
    edtNcm->UpdateRecord();
    // The lookup uses bare digits, so a code typed as 8471.30.12 is searched as 84713012.
    const QString digits = FuncoesU::OnlyDigits(edtNcm->Text());
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select * from cad_ncm"));
    q.SQL.Add(QStringLiteral("where cad_ncm.ncm_codigo=:pNCM"));
    q.ParamByName(QStringLiteral("pNCM")).SetAsString(digits);
    q.Open();
    if (q.IsEmpty()) {
        ShowNcmSubstitution(lblNcmSubst, false);
        // An unknown code is replaced by eight zeros, and its substitution notice is hidden.
        tbProdutos->FieldByName(QStringLiteral("NCM"))->SetAsString(QStringLiteral("00000000"));
    } else {
        ShowNcmSubstitution(lblNcmSubst, q.FieldByName(QStringLiteral("NCM_SBST"))->AsInteger() == 1);
    }
    tbProdutos->FieldByName(QStringLiteral("NCMINVALIDO"))->Clear();
    lblNcmEstado->SetCaption(QStringLiteral("Válido"));
    lblNcmEstado->Font().SetColor(clBlue);
}

void TCadProdutosBasicoF::edtNcmLookup()
{
    // The focus test ignores calls made while the user is elsewhere, and the flag stops a second
    // picker from opening over the first.
    if (!edtNcm->Focused() || ncmReactionOff_) return;
    QApplication::processEvents();
    ncmReactionOff_ = true;
    const QString digits = FuncoesU::OnlyDigits(edtNcm->Text());
    TcadBuscaNCMF picker(this, db_);
    picker.SubstitutionCaption = lblNcmSubst;
    // A code made up of zeros is a placeholder and would be a useless search, so 00000000 opens
    // the picker with an empty search, while 01012100 is passed on unchanged.
    const bool zeros = !digits.isEmpty() && digits.count(QLatin1Char('0')) == digits.size();
    picker.SetSearchText(zeros ? QString() : digits);
    picker.CaretPos = edtNcm->SelStart();
    picker.ShowModal();
    if (!picker.Chosen) {
        edtNcm->SetText(ncmOnEnter_);
    } else if (Editing()) {
        if (picker.HasCode) {
            tbProdutos->FieldByName(QStringLiteral("NCM"))->SetAsString(picker.NcmCode);
            // A choice without an exception code keeps the EX_TIPI already in the row.
            if (!picker.ExTipi.trimmed().isEmpty())
                tbProdutos->FieldByName(QStringLiteral("EX_TIPI"))->SetAsString(picker.ExTipi);
            tbProdutos->FieldByName(QStringLiteral("NCMINVALIDO"))->Clear();
        } else {
            tbProdutos->FieldByName(QStringLiteral("NCMINVALIDO"))->SetAsInteger(1);
        }
        UpdateNcmState();
    }
    ncmReactionOff_ = false;
}

void TCadProdutosBasicoF::edtAnpCodigoChange(TObject*)
{
    // Runs on each change of the text, so one typed character opens the picker with the text so
    // far. The focus test and the flag keep texts set by code from opening it.
    if (anpReactionOff_ || !edtAnpCodigo->Focused()) return;
    QApplication::processEvents();
    TcadBuscaANPF picker(this, db_);
    picker.SetSearchText(edtAnpCodigo->Text());
    picker.ShowModal();
    if (picker.Chosen) {
        // The flag covers the SetText below, which would otherwise fire this handler again while
        // the edit still has the focus.
        anpReactionOff_ = true;
        edtAnpCodigo->SetText(QString::number(picker.AnpCode));
        edtAnpDescricao->SetText(picker.AnpProduct);
        anpReactionOff_ = false;
    }
}

void TCadProdutosBasicoF::ShowFiscalOfProduct()
{
    const bool row = tbProdutos->Active() && !tbProdutos->IsEmpty();
    bool substitution = false;
    if (row) {
        const QString ncm = tbProdutos->FieldByName(QStringLiteral("NCM"))->AsString();
        // An NCM that is not in the table gives an invalid value, which converts to 0 and so shows
        // no substitution.
        substitution =
            db_->QueryValue(QStringLiteral("select first 1 ncm_sbst from cad_ncm where ncm_codigo=?"), {ncm}).toInt() ==
            1;
    }
    ShowNcmSubstitution(lblNcmSubst, substitution);
    anpReactionOff_ = true;
    QString code, name;
    // A null code is tested apart because it would read as 0 and be searched as a real code. The
    // texts then stay empty, which also wipes what the previous product showed.
    if (row && !tbProdutos->FieldByName(QStringLiteral("ANP_CODIGO"))->IsNull()) {
        code = tbProdutos->FieldByName(QStringLiteral("ANP_CODIGO"))->AsString();
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("select * from cad_anp"));
        q.SQL.Add(QStringLiteral("where cad_anp.anp_codigo=:pCod"));
        q.ParamByName(QStringLiteral("pCod"))
            .SetAsInteger(tbProdutos->FieldByName(QStringLiteral("ANP_CODIGO"))->AsInteger());
        q.Open();
        if (!q.IsEmpty()) name = q.FieldByName(QStringLiteral("ANP_PRODUTO"))->AsString();
    }
    edtAnpCodigo->SetText(code);
    edtAnpDescricao->SetText(name);
    anpReactionOff_ = false;
    edtNutricionalChange(nullptr);
}

void TCadProdutosBasicoF::edtNutricionalChange(TObject*)
{
    bool ok = false;
    // Blank or non-numeric text fails the conversion and is passed on as an invalid value, so it
    // shows the no-table caption instead of searching for code 0.
    const int code = edtNutricional->Text().trimmed().toInt(&ok);
    ShowNutritionNameOf(ok ? QVariant(code) : QVariant());
}
