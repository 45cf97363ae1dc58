// The fiscal document manager's number voiding: "F9 - Inutilizar NFE" voids one NF-e range asked
// in prompts, "F10 - Inutilizar NFCE" a list of NFC-e numbers and ranges from its dialog. Each
// request goes to the authority; an accepted one enters its numbers as voided and is printed.

#include "core/DadosU.h"
#include "fiscal/issuing/NumberVoidingDialog.h"
#include "fiscal/issuing/NumberVoidingRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/messages/dfeInutNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/data/DBTables.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace nfe_acoes {
dfe::TRvdNFe& Nfe();
QString Empresa(const char* campo);
} // namespace nfe_acoes

using namespace nfe_acoes;
namespace V = issuing::voiding;

namespace {

const QString kRelatorio = QStringLiteral("C:\\RIVURUDI\\INUTILIZACAO.TXT");

} // namespace

bool TcadNFeF::VoidingAction(TObject* Sender)
{
    if (Sender == btnInutNFe) InutilizaNfe();
    else if (Sender == btnInutNFCe) InutilizaNfce();
    else return false;
    return true;
}

V::TAnswer TcadNFeF::PedeInutilizacao(const QString& justificativa, int modelo, int serie, int ano, int inicial,
                                      int final)
{
    dfe::TWebServices& ws = Nfe().WebServices();
    dfe::TNFeInutilizacao& i = ws.Inutilizacao();
    V::TAnswer r;
    try {
        ws.Inutiliza(rvd::OnlyNumber(Empresa("CNPJ")), justificativa, ano, modelo, serie, inicial, final);
    } catch (const std::exception& e) {
        // A refusal raises with the authority's reason, which the answer already holds; a
        // failure without an answer is an error of the request unless it is a connection case.
        const QString texto = QString::fromUtf8(e.what());
        if (i.cStat == 0 && !V::ConnectionFailure(texto)) throw;
        if (i.cStat == 0) r.RetornoWS = texto;
    }
    r.CStat = i.cStat;
    r.RetWS = i.RetWS;
    if (r.RetornoWS.isEmpty()) r.RetornoWS = i.RetornoWS;
    try {
        LoadXML(r.RetornoWS);
    } catch (const std::exception&) {
        // The browser copy is for reading only.
    }
    return r;
}

void TcadNFeF::ImprimeInutilizacaoGravada()
{
    dfe::TNFeInutilizacao& i = Nfe().WebServices().Inutilizacao();
    dfe::TArquivosConfNFe& arquivos = Nfe().Configuracoes().Arquivos();
    const QString pasta = arquivos.GetPathInu(arquivos.SepararPorCNPJ ? i.CNPJ : QString());
    const QString nome = QDir(pasta).filePath(V::RecordFileName(i.ID));
    nfe::TinutNFe registro;
    if (!QFile::exists(nome) || !registro.LerXML(nome))
        throw rtl::Exception(QStringLiteral("Arquivo da inutilização não encontrado: ") + nome);
    if (ImprimeInutilizacao) {
        ImprimeInutilizacao(registro);
        return;
    }
    auto* danfe = dynamic_cast<dfe::TRvdNFeDANFeRL*>(Nfe().DANFE());
    if (!danfe) throw rtl::Exception(QStringLiteral("Componente DANFE não associado."));
    danfe->Inutilizacao = &registro;
    try {
        Nfe().ImprimirInutilizacao();
    } catch (...) {
        danfe->Inutilizacao = nullptr;
        throw;
    }
    danfe->Inutilizacao = nullptr;
}

V::TRunHooks TcadNFeF::GanchosInutilizacao(const QString& justificativa, int modelo, int serie, QString* ultima)
{
    V::TRunHooks h;
    h.Request = [this, justificativa, modelo, serie, ultima](int ano, int inicial, int final) {
        V::TAnswer a = PedeInutilizacao(justificativa, modelo, serie, ano, inicial, final);
        if (ultima) *ultima = V::AnswerText(a.RetWS, a.RetornoWS);
        return a;
    };
    h.Stopped = [this] {
        QCoreApplication::processEvents();
        return PararInutilizacao;
    };
    h.Show = [](const QString& texto) { ShowMessage(texto); };
    h.Print = [this](int, int) { ImprimeInutilizacaoGravada(); };
    h.ResetVersion = [] { Nfe().Configuracoes().Geral().VersaoDF = nfe::ve400; };
    return h;
}

void TcadNFeF::InutilizaNfe()
{
    Nfe().Configuracoes().Geral().SetModeloDF(nfe::moNFe);
    const QString titulo = QStringLiteral("Inutilização ");
    QString ano, serie = QStringLiteral("1"), inicial, final, justificativa;
    // The series is asked too, so that a company issuing in another series can void its numbers.
    if (!InputQuery(titulo, QStringLiteral("Ano"), ano) || !InputQuery(titulo, QStringLiteral("Série"), serie) ||
        !InputQuery(titulo, QStringLiteral("Número Inicial"), inicial) ||
        !InputQuery(titulo, QStringLiteral("Número Final"), final) ||
        !InputQuery(titulo, QStringLiteral("Justificativa"), justificativa))
        return;
    bool ok = false;
    const int s = serie.trimmed().toInt(&ok);
    if (!ok || s < 0 || s > 999) {
        ShowMessage(QStringLiteral("'%1' não é uma série válida.").arg(serie));
        return;
    }
    QString ultima;
    const V::TRunHooks h = GanchosInutilizacao(justificativa.trimmed(), 55, s, &ultima);
    const V::TRunResult r = V::RunList(db_, dadosF->CompanyCode, 55, s, ano.trimmed(),
                                       inicial.trimmed() + QLatin1Char('-') + final.trimmed(), false, h);
    // A connection failure of the single range is told here: there is no report of F9.
    if (!r.Failures.Empty()) ShowMessage(ultima);
}

void TcadNFeF::InutilizaNfce()
{
    Nfe().Configuracoes().Geral().SetModeloDF(nfe::moNFCe);
    TcadInutilizaNFCeU dialogo(this);
    if (dialogo.ShowModal() != mrOk) dialogo.Notas.clear();
    PararInutilizacao = false;
    if (dialogo.Notas.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Nenhuma nota inutilizada!"));
        return;
    }
    const int serie = dialogo.Serie.toInt();
    const V::TRunHooks h = GanchosInutilizacao(dialogo.Justificativa, 65, serie, nullptr);
    const V::TRunResult r =
        V::RunList(db_, dadosF->CompanyCode, 65, serie, dialogo.Ano, dialogo.Notas, dialogo.NaoImprimir, h);
    if (r.Failures.Empty()) return;
    QFile f(win::MapFileForWriting(kRelatorio));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(r.Failures.Text().toUtf8()) < 0) {
        ShowMessage(QStringLiteral("Não foi possível gravar ") + kRelatorio);
        return;
    }
    f.close();
    win::ShellExecute(QStringLiteral("open"), kRelatorio, QString(), QString(), win::SW_SHOWMINIMIZED);
}
