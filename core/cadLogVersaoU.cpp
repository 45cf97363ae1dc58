#include "core/cadLogVersaoU.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QScrollBar>

TcadLogVersaoF* cadLogVersaoF = nullptr;

QStringList ReleaseNotes()
{
    return {
        QStringLiteral("Versão 0.1"),
        QStringLiteral("- Início do sistema com escolha da empresa e login por usuário e caixa."),
        QStringLiteral("- Tela principal com os menus de cadastros, financeiro, relatórios e usuário."),
        QStringLiteral("- Direitos de cada usuário aplicados aos botões da tela principal."),
        QStringLiteral("- Exportação dos produtos para o terminal de consulta de preço (Busca Preço)."),
        QStringLiteral("- Suporte remoto pelo programa instalado e configurado na estação."),
    };
}

TcadLogVersaoF::TcadLogVersaoF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadLogVersaoF"));
    SetCaption(QStringLiteral("Histórico de Versões"));
    SetPosition(poScreenCenter);
    SetClientSize(560, 420);

    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral(" Histórico de Versões"));
    Label1->Font().SetSize(14);
    Label1->Font().SetBold(true);
    Label1->SetBounds(12, 10, 536, 30);

    Memo1 = new TMemo(this);
    Memo1->SetName(QStringLiteral("Memo1"));
    Memo1->SetBounds(12, 48, 536, 360);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssVertical);
    Memo1->Lines().Assign(ReleaseNotes());

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetEnabled(false);
    Timer1->SetInterval(100);

    OnShow = [this](TObject* s) { FormShow(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    DoCreate();
}

TcadLogVersaoF::~TcadLogVersaoF()
{
    if (cadLogVersaoF == this) cadLogVersaoF = nullptr;
}

void TcadLogVersaoF::FormShow(TObject*) { Timer1->SetEnabled(true); }

void TcadLogVersaoF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    QTextCursor cursor = Memo1->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    Memo1->setTextCursor(cursor);
    Memo1->ensureCursorVisible();
}
