-- What the document screen's commands read of the receivables: the payment date of an
-- instalment, asked before a received sale is altered.

ALTER TABLE RECEBER ADD DT_PGTO TIMESTAMP;
