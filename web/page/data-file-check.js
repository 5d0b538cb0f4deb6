// The checker's rules, compiled into the quiz module (web/DataFileCheck.cpp): what
// periodicka-tabulka-kontrola would say of a data file, before the page uses it.
import { currentQuiz } from './calls.js';

// The verdicts, by the module's numbers: the file may be used; it has findings,
// for the teacher to see; it is no data file; the module could not check it (the
// reason says why).
const VERDICTS = ['clean', 'findings', 'none', 'unchecked'];
// The findings that the page lists; a file may have a million.
const LISTED_FINDINGS = 500;
const CHECKED_PATH = '/kontrolovany-soubor.INI';

// { verdict, reason (the checker's line that says why a file is refused),
// findings (as the checker prints them, the first of them), count, summary }.
// The module must be loaded and no call waiting in it.
export function checkDataFile(bytes) {
    const quiz = currentQuiz();
    quiz.FS.writeFile(CHECKED_PATH, bytes);
    try {
        const verdict = VERDICTS[quiz.ccall('peri_check_data_file', 'number', ['string'], [CHECKED_PATH])];
        const count = quiz.ccall('peri_check_finding_count', 'number', [], []);
        return {
            verdict,
            reason: quiz.ccall('peri_check_reason', 'string', [], []),
            findings: Array.from({ length: Math.min(count, LISTED_FINDINGS) },
                (_, i) => quiz.ccall('peri_check_finding', 'string', ['number'], [i])),
            count,
            summary: quiz.ccall('peri_check_summary', 'string', [], []),
        };
    } finally {
        quiz.FS.unlink(CHECKED_PATH);
    }
}

// Whether bytes are no data file at all, by the checker's first rule alone: for
// the served file, which a teacher's findings do not keep out of the quiz.
export function isNoDataFile(bytes) {
    const quiz = currentQuiz();
    quiz.FS.writeFile(CHECKED_PATH, bytes);
    try {
        return quiz.ccall('peri_check_is_no_data_file', 'number', ['string'], [CHECKED_PATH]) === 1;
    } finally {
        quiz.FS.unlink(CHECKED_PATH);
    }
}
