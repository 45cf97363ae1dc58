// The base of the CT-e and MDF-e components.

#include "fiscal/cte_mdfe/RvdDocTransporte.h"

#include "platform/win/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace dfe {

namespace {

// A folder with its closing separator, unless empty.
QString ComBarra(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace

QString ComDeclaracao(const QString& xml)
{
    static const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    return declaracao + SemDeclaracao(xml);
}

QString SemDeclaracao(const QString& xml)
{
    QString t = xml.trimmed();
    if (t.startsWith(QStringLiteral("<?"))) t = t.mid(t.indexOf(QStringLiteral("?>")) + 2).trimmed();
    return t;
}

TRvdDocTransporte::TRvdDocTransporte(rvd::TRvdComponent* AOwner) : TRvdDFe(AOwner, false) { Init(); }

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

template <class TModelo>
void TDocTransporteItem<TModelo>::EnviarEmailCom(TRvdDocTransporte& c, const QString& para, const QString& assunto,
                                                 const QStringList* linhas, const QStringList* cc,
                                                 const QStringList* anexos, const QStringList* replyTo,
                                                 TRvdDFeReport* impressao, const std::function<void()>& imprimePdf,
                                                 const QString& sufixo, int stEmail, int stIdle)
{
    if (!c.MAIL()) throw ERvdCTeException(QStringLiteral("Componente RERuZuze não associado"));
    QStringList arquivos;
    if (impressao) {
        imprimePdf();
        arquivos << ComBarra(impressao->PathPDF()) + NumID() + QLatin1Char('-') + sufixo + QStringLiteral(".pdf");
    }
    if (anexos) arquivos << *anexos;
    if (FXMLOriginal.isEmpty()) GerarXML();
    QBuffer xml;
    xml.setData(XML().toUtf8());
    xml.open(QIODevice::ReadOnly);
    c.MudaStatus(stEmail);
    try {
        c.EnviarEmail(para, assunto, linhas, cc, &arquivos, &xml,
                      NumID() + QLatin1Char('-') + sufixo + QStringLiteral(".xml"), replyTo);
    } catch (...) {
        c.MudaStatus(stIdle);
        throw;
    }
    c.MudaStatus(stIdle);
}

template class TDocTransporteItem<CteMdfe::TCTe>;
template class TDocTransporteItem<CteMdfe::TMDFe>;

} // namespace dfe
