#include "core/cadFazerBackupU.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TcadFazerBackupF::TcadFazerBackupF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadFazerBackupF"));
    SetCaption(QStringLiteral("Como fazer backup"));
    SetClientSize(640, 300);
    SetPosition(poScreenCenter);

    // The folder as the user sees it, with the one file to copy.
    Image1 = new TPanel(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetBounds(10, 10, 220, 230);
    Image1->SetColor(clWhite);
    auto* folder = new TLabel(Image1);
    folder->SetCaption(QStringLiteral("C:\\rivurudi\\mirav"));
    folder->SetBounds(10, 10, 200, 18);
    auto* file = new TLabel(Image1);
    file->SetCaption(QStringLiteral("BANCO.ZLV"));
    file->SetBounds(10, 60, 200, 18);
    file->Font().SetBold(true);

    const QStringList lines = {QStringLiteral("Como na imagem ao lado você precisa fazer uma cópia"),
                               QStringLiteral("do arquivo BANCO.ZLV diariamente!"),
                               QStringLiteral("Em caso de qualquer pane em seu disco rígido, todos"),
                               QStringLiteral("seus dados serão perdidos até a data da sua última "),
                               QStringLiteral("cópia em local seguro!"),
                               QStringLiteral("Caso você use o sistema em mais de um computador,"),
                               QStringLiteral("este arquivo existirá apenas no seu servidor!"),
                               QStringLiteral("Caso você emita nota fiscal. Solicite p/ o suporte"),
                               QStringLiteral("configurar o backup dos seus XML nas nuvens"),
                               QStringLiteral("gratuitamente!")};
    for (int i = 0; i < lines.size(); ++i) {
        auto* l = new TLabel(this);
        l->SetName(QStringLiteral("Label%1").arg(i + 1));
        l->SetCaption(lines[i]);
        l->SetBounds(244, 12 + i * 22, 390, 18);
    }
    btnEntendi = new TButton(this);
    btnEntendi->SetName(QStringLiteral("btnEntendi"));
    btnEntendi->SetCaption(QStringLiteral("Entendi"));
    btnEntendi->SetBounds(520, 254, 110, 34);
    btnEntendi->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}
