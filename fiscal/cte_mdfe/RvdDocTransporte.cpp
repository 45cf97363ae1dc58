// The base of the CT-e and MDF-e components.

#include "fiscal/cte_mdfe/RvdDocTransporte.h"

#include "platform/win/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace dfe {

QString ComDeclaracao(const QString& xml)
{
    static const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    return declaracao + SemDeclaracao(xml);
}

QString ComBarra(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString SemDeclaracao(const QString& xml)
{
    QString t = xml.trimmed();
    if (t.startsWith(QStringLiteral("<?"))) t = t.mid(t.indexOf(QStringLiteral("?>")) + 2).trimmed();
    return t;
}

TRvdDocTransporte::TRvdDocTransporte(rvd::TRvdComponent* AOwner, QString sufixo, QString semImpressao, int stEmail)
    : TRvdDFe(AOwner, false), FSufixo(std::move(sufixo)), FSemImpressao(std::move(semImpressao)), FStEmail(stEmail)
{
    Init();
}

void TRvdDocTransporte::MudaStatus(int status)
{
    if (status == FStatus) return;
    FStatus = status;
    if (OnStatusChange) OnStatusChange();
}

void TRvdDocTransporte::GerarException(const QString& Msg)
{
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + Msg, tratado);
    if (!tratado) throw ERvdCTeException(Msg);
}

QString TRvdDocTransporte::ArquivoSchema(const QString& nome) const
{
    return ComBarra(Configuracoes().Arquivos().PathSchemas()) + nome;
}

QString TRvdDocTransporte::SalvarEm(const QString& pasta, const QString& nome, const QString& xml)
{
    QString dir = pasta.trimmed().isEmpty() ? Configuracoes().Arquivos().PathSalvar() : win::MapPath(pasta.trimmed());
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    Gravar(dir + nome, xml, QString(), true);
    return dir + nome;
}

QString TRvdDocTransporte::AssinarXml(const QString& xml, const QString& docElement, const QString& infElement)
{
    return SSL().Assinar(ComDeclaracao(xml), docElement, infElement);
}

void TRvdDocTransporte::ValidarXml(const QString& xml, const QString& schema, const QString& titulo)
{
    QString erro;
    bool ok = false;
    try {
        ok = SSL().Validar(ComDeclaracao(xml), ArquivoSchema(schema), erro);
    } catch (const std::exception& e) {
        erro = MensagemDe(e);
    }
    if (!ok) GerarException(titulo + QStringLiteral("\r\n") + erro);
}

} // namespace dfe
