/* The texts of the failure report, as the string table holds them (UTF-8).
   Plain macros, so that the resource script and the back ends without
   resources take them from this one place. */
#ifndef ZELVORA_APP_REPORT_TEXTS_H_
#define ZELVORA_APP_REPORT_TEXTS_H_

/* String-table entries 65511 (and 65507, which never reaches the screen).
   "Приозошла" is the system's own spelling of the report, kept as it is:
   it is the text the report has always shown, not a typing error here. */
#define ZELVORA_FAILURE_TEXT \
  "Приозошла ошибка. Убедитесь, что код введён и состоит из десяти цифр."
/* String-table entry 65512. */
#define ZELVORA_FAILURE_CAPTION "Application Error"

#endif /* ZELVORA_APP_REPORT_TEXTS_H_ */
