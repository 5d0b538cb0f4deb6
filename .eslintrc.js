// ESLint's settings for the web page's script (web/page/*.js, ES modules that the
// build joins) and its tests (tests/web/*.mjs, run by Node). Checked by the test
// web.lint with Debian's eslint.
module.exports = {
    root: true,
    extends: 'eslint:recommended',
    parserOptions: { ecmaVersion: 2022, sourceType: 'module' },
    env: { browser: true, es2020: true },
    reportUnusedDisableDirectives: true,
    rules: {
        // Guesses at races wherever a property is set after an await; most are none.
        'require-atomic-updates': 'off',
        curly: 'error',
        eqeqeq: 'error',
        'no-var': 'error',
        'prefer-const': 'error',
        'no-shadow': 'error',
        'no-use-before-define': ['error', { functions: false, classes: true, variables: true }],
        'no-param-reassign': 'error',
        'no-throw-literal': 'error',
        'no-return-await': 'error',
        'no-implicit-coercion': 'error',
        'no-self-compare': 'error',
        'no-unmodified-loop-condition': 'error',
        'no-useless-concat': 'error',
        'no-useless-return': 'error',
        'prefer-promise-reject-errors': 'error',
        radix: 'error',
        'object-shorthand': 'error',
        'prefer-arrow-callback': 'error',
        'prefer-template': 'error',
        quotes: ['error', 'single', { avoidEscape: true }],
        semi: 'error',
        'comma-dangle': ['error', 'always-multiline'],
        indent: ['error', 4, { SwitchCase: 1 }],
        'max-len': ['error', { code: 120, ignoreStrings: true, ignoreTemplateLiterals: true, ignoreRegExpLiterals: true }],
        'no-trailing-spaces': 'error',
        'eol-last': 'error',
    },
    overrides: [
        {
            files: ['tests/web/*.mjs'],
            env: { node: true },
            rules: {
                // A function that runs in the page (page.evaluate) takes what it needs
                // as parameters, named as what the test hands it.
                'no-shadow': 'off',
                // Tables of cases and the checks of pictures read better unwrapped.
                'max-len': ['error', { code: 140, ignoreStrings: true, ignoreTemplateLiterals: true,
                    ignoreRegExpLiterals: true }],
            },
        },
    ],
};
