/*
 * Helpers for the receivables console: they record and show a failure, collect the keys of the
 * selected instalments and create buttons. Selecionadas works by moving the console's own query
 * from row to row, so it must put the cursor back where it was.
 */
#include "finance/receivables/ConsoleAcoes.h"

#include "core/principalServicesRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QTextStream>

namespace ConsoleAcoes {

void Falha(const QString& mensagem)
{
    QFile f(win::MapFileForWriting(
        PrincipalServicesRules::ErrorFileName(QStringLiteral("cadConsultaReceberF"), rtl::Now())));
    // When the log cannot be opened the writing is skipped, and the user still sees the message.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QTextStream out(&f);
        for (const QString& l : PrincipalServicesRules::ErrorFileLines(QStringLiteral("cadConsultaReceberF"), mensagem))
            out << l << "\r\n";
    }
    MessageDlg(mensagem, mtInformation, {mbOK});
}

QList<int> Selecionadas(TcadConsultaReceberF& c)
{
    TQuery* q = c.qryReceber;
    if (!q->Active() || q->IsEmpty()) return {};
    auto chave = [q] { return q->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger(); };
    const std::vector<int> rows = c.suiDBGrid1->SelectedRows();
    // With no row or a single row marked, the query's current record is the selection.
    if (rows.size() < 2) return {chave()};
    QList<int> out;
    const int atual = q->RecNo();
    for (int r : rows) {
        // Grid rows count from 0 and RecNo from 1, so grid row 4 is record 5.
        q->SetRecNo(r + 1);
        out << chave();
    }
    q->SetRecNo(atual);
    return out;
}

TButton* Botao(QWidget* p, const char* nome, const QString& texto, int x, int y, int w, int h)
{
    auto* b = new TButton(p);
    b->SetName(QLatin1String(nome));
    b->SetCaption(texto);
    b->SetBounds(x, y, w, h);
    return b;
}

} // namespace ConsoleAcoes
