// The dealer product screen's seven photo frames: take with the webcam, load from a JPEG file,
// enlarge, delete, and the product's TEM_FOTO.

#include "catalog/CadProdutosU.h"
#include "catalog/WebCamU.h"
#include "catalog/cadProdutosBasicoRules.h"
#include "core/DadosU.h"
#include "core/cadTelaCheiaU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace R = CadProdutosRules;

namespace {

bool PhotoProductChosen(int key)
{
    if (key >= 1) return true;
    MessageDlg(QStringLiteral("Favor Escolher um Produto!"), mtWarning, {mbOK});
    return false;
}

} // namespace

void TCadProdutosF::CreatePhotos()
{
    pcFotos = new TPageControl(tsPrincipal);
    pcFotos->SetName(QStringLiteral("pcFotos"));
    pcFotos->SetBounds(10, 396, 974, 200);
    tsFotos = new TTabSheet(pcFotos);
    tsFotos->SetCaption(QStringLiteral("Fotos do Produto"));
    auto button = [this](const QString& name, const QString& caption, const QString& hint, int left) {
        auto* b = vcl::Make<TSpeedButton>(tsFotos, name, caption, {left, 140, 31, 24});
        b->SetHint(hint);
        b->SetShowHint(!hint.isEmpty());
        return b;
    };
    for (int i = 0; i < R::kPhotoSlots; ++i) {
        const int left = 6 + i * 138;
        imgFoto[i] = new TDBImage(tsFotos);
        imgFoto[i]->SetName(QStringLiteral("imgFoto%1").arg(i + 1));
        imgFoto[i]->SetDataSource(dsFoto[i]);
        imgFoto[i]->SetDataField(QStringLiteral("FOTO"));
        imgFoto[i]->SetBounds(left, 4, 130, 132);
        btnCapturar[i] = button(QStringLiteral("btnCapturar%1").arg(i + 1), QStringLiteral("Cam"),
                                QStringLiteral("Capturar Imagem"), left);
        btnAmpliar[i] = button(QStringLiteral("btnAmpliar%1").arg(i + 1), QStringLiteral("+"),
                               QStringLiteral("Ampliar"), left + 33);
        btnExcluirFoto[i] = button(QStringLiteral("btnExcluirFoto%1").arg(i + 1), QStringLiteral("X"),
                                   QStringLiteral("Excluir Imagem"), left + 66);
        btnAbrir[i] = button(QStringLiteral("btnAbrir%1").arg(i + 1), QStringLiteral("..."), QString(), left + 99);
    }
}

void TCadProdutosF::WirePhotos()
{
    for (int i = 0; i < R::kPhotoSlots; ++i) {
        const int slot = i + 1;
        btnAbrir[i]->OnClick = [this, slot](TObject*) { AbrirClick(slot); };
        btnCapturar[i]->OnClick = [this, slot](TObject*) { CapturarClick(slot); };
        btnAmpliar[i]->OnClick = [this, slot](TObject*) { AmpliarClick(slot); };
        btnExcluirFoto[i]->OnClick = [this, slot](TObject*) { ExcluirFotoClick(slot); };
    }
}

void TCadProdutosF::RefreshPhotos()
{
    const int key = ShownKey();
    for (TQuery* q : qryFoto) {
        q->Close();
        q->ParamByName(QStringLiteral("pProduto")).SetAsInteger(key);
        q->Open();
    }
}

void TCadProdutosF::AbrirClick(int slot)
{
    const int key = ShownKey();
    if (!PhotoProductChosen(key)) return;
    PhotoSlot = slot;
    TOpenDialog dialog;
    dialog.Title = QStringLiteral("Abrir");
    dialog.Filter = QStringLiteral("All (*.jpg;*.jpeg)|*.jpg;*.jpeg");
    if (dialog.Execute()) {
        QByteArray bitmap;
        QString error;
        // A file that cannot be read, or a photo the database refuses, stores nothing and says why.
        if (!R::PhotoBitmap(dialog.FileName, bitmap, error)) {
            MessageDlg(error, mtError, {mbOK});
        } else {
            try {
                R::StorePhoto(*db_, key, slot, bitmap);
            } catch (const std::exception& e) {
                MessageDlg(QStringLiteral("A foto não foi gravada: ") + QString::fromUtf8(e.what()), mtError, {mbOK});
            }
        }
        RefreshPhotos();
    }
    SetTemFoto();
}

void TCadProdutosF::CapturarClick(int slot)
{
    if (!PhotoProductChosen(ShownKey())) return;
    RefreshPhotos();
    PhotoSlot = slot;
    {
        TWebCamF webcam(this);
        webcam.TargetForm = this;
        webcam.ShowModal();
    }
    RefreshPhotos();
    SetTemFoto();
}

void TCadProdutosF::WebCamPicture(const QImage& picture)
{
    try {
        R::StorePhoto(*db_, ShownKey(), PhotoSlot, cadProdutosBasicoRules::BitmapBytes(picture));
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("A foto não foi gravada: ") + QString::fromUtf8(e.what()), mtError, {mbOK});
    }
}

void TCadProdutosF::AmpliarClick(int slot)
{
    if (!PhotoProductChosen(ShownKey())) return;
    if (dadosF) dadosF->KeepEnterKey = true;
    {
        TcadTelaCheiaF viewer(this);
        viewer.SetCaption(QStringLiteral("Visualizar foto"));
        viewer.DBImage1->SetDataSource(dsFoto[slot - 1]);
        viewer.DBImage1->SetDataField(QStringLiteral("FOTO"));
        viewer.ShowModal();
    }
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TCadProdutosF::ExcluirFotoClick(int slot)
{
    const int key = ShownKey();
    if (!PhotoProductChosen(key)) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    db_->ExecSQL(QStringLiteral("delete from fotosproduto where cod_produto=? and seq_produto=?"), {key, slot});
    RefreshPhotos();
    SetTemFoto();
}

void TCadProdutosF::SetTemFoto()
{
    const int key = ShownKey();
    if (key <= 0) return;
    const QString flag = R::PhotoFlag(*db_, key);
    if (Editing()) {
        tbClientes->FieldByName(QStringLiteral("TEM_FOTO"))->SetAsString(flag);
        return;
    }
    // Saved at once, with the completion of every save.
    tbClientes->Edit();
    const R::TReadValues read = R::ReadValuesOf(*tbClientes, false);
    tbClientes->FieldByName(QStringLiteral("TEM_FOTO"))->SetAsString(flag);
    R::CompleteBeforeSave(*db_, *tbClientes, read, settings_.UserCode);
    tbClientes->Post();
    try {
        tbClientes->ApplyUpdates();
    } catch (...) {
        tbClientes->CancelUpdates();
        throw;
    }
    tbClientes->CommitUpdates();
}
