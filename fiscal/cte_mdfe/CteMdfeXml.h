#pragma once
// The CT-e (layout 4.00) and MDF-e (layout 3.00) XML of the models: the writer on the fiscal XML
// generator, the reader back into the model (a bare document or inside cteProc / mdfeProc), the
// processing wrappers and the access keys. The reader scans text: no entity is expanded, nothing
// is fetched, and a text above kMaxXml is refused.

#include "fiscal/cte_mdfe/CteMdfeModel.h"

#include <QString>
#include <QStringList>

namespace CteMdfe {

inline constexpr qsizetype kMaxXml = 16 * 1024 * 1024;

inline const QString kNsCte = QStringLiteral("http://www.portalfiscal.inf.br/cte");
inline const QString kNsMdfe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");

// The 44-digit key from the identification and the issuer; also sets Id and cDV.
QString CompletaChave(TCTe& cte);
QString CompletaChave(TMDFe& mdfe);
// The key digits of an Id ("CTe" / "MDFe" + 44 digits), or "" when it holds no 44 digits.
QString ChaveDoId(const QString& id);
// The digits of a text, in their order.
QString Digitos(const QString& s);

// The CTe / MDFe element, unsigned, without declaration. Alerts (fields out of their sizes) go to
// alertas when given. Id and cDV are written as the model holds them (see CompletaChave).
QString GerarXml(const TCTe& cte, QStringList* alertas = nullptr);
QString GerarXml(const TMDFe& mdfe, QStringList* alertas = nullptr);

// The document's element (CTe, CTeOS for the model 67, MDFe) and its signed part (infCte, infMDFe).
QString ElementoDoc(const TCTe& cte);
QString ElementoDoc(const TMDFe& mdfe);
QString ElementoInf(const TCTe& cte);
QString ElementoInf(const TMDFe& mdfe);

// Writes the document's unsigned XML (key completed when missing, UTF-8 declaration) into the
// file, whole or not at all; rtl::Exception when it cannot.
void SalvarXml(const TCTe& cte, const QString& arquivo);
void SalvarXml(const TMDFe& mdfe, const QString& arquivo);

// The authorisation answer element (protCTe / protMDFe) and the processed document wrapping the
// signed document text (its declaration removed) with it.
QString GerarProtocolo(const TProtocolo& p, bool mdfe, const QString& versao);
QString GerarProc(const QString& documentoAssinado, const TProtocolo& p, bool mdfe, const QString& versao);

// False when the text holds no CTe / MDFe element or is too large; the answer of a processed
// document goes to protCTe / protMDFe.
bool LerXml(const QString& xml, TCTe& cte);
bool LerXml(const QString& xml, TMDFe& mdfe);
// The answer element of a text (protCTe, protMDFe or the one inside a service answer).
bool LerProtocolo(const QString& xml, TProtocolo& p);

// Date-times as the layouts write them: local time with the UTC offset.
QString DataHoraXml(const QDateTime& d);
QDateTime LerDataHoraXml(const QString& s);

// The text of the first element named tag (entities decoded), "" when absent; the item-th
// element, tags included, of a group.
QString CampoXml(const QString& xml, const QString& tag);
QString GrupoXml(const QString& xml, const QString& tag, int item = 1);

} // namespace CteMdfe
